// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the report: the first-try right answers of each game, oldest on the left.
#pragma once
#include "record/recordreader.h"
#include <QString>
#include <vector>

namespace report {

// At most this many games are drawn, the latest ones, so that each stays a point of its own in a
// narrow window; the page says so when there are more.
inline constexpr int kChartGames = 40;

// The chart as HTML: an inline SVG drawn here, one point for each game in the order the games
// were begun, joined by a line; a game left half-way is a hollow point. Under it, what the points
// mean and, for a long record, which games are drawn.
QString firstTryChart(const std::vector<record::Game> &games);
// The same for the practice rounds, apart: their heights go up to the pictures a round chooses.
QString practiceChart(const std::vector<record::Game> &rounds);
// The games of a teacher's set: their heights go up to `words`, the words its games have played.
QString setChart(const std::vector<record::Game> &games, int words);

}  // namespace report
