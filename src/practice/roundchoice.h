// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of a practice round, of the animals or of a set, chosen from the record and the day alone.
#pragma once
#include "practice/names.h"
#include "record/recordreader.h"
#include <QDate>
#include <QStringList>
#include <QUuid>
#include <vector>

namespace practice {

inline constexpr int kMostChosen = 8;  // pictures chosen for a round, before any comes back
inline constexpr int kMostKnown = 2;   // names the child knows among them, so that it has successes

// The questions of the round, in the order they are asked: the names still being learnt
// ("Aprendiendo") that are due, the longest unseen first and, of a day, the most missed; then one
// or two the child knows ("La sabe"), due first. With no name being learnt due, those due soonest
// stand in. None when no name has been met: the usual game is played instead.
std::vector<int> chooseRound(const std::vector<record::Game> &games, QDate today);
// The same among a set's words (`words`, written as the set has them, in its order), by that set's
// games alone: the chosen words as their places among `words`, 1 for the first.
std::vector<int> chooseSetRound(const QUuid &set, const QStringList &words, const std::vector<record::Game> &games,
                                QDate today);
// The same of any names: their games alone, each chosen as its place among them, 1 for the first.
std::vector<int> chooseRound(const std::vector<record::Game> &games, QDate today, const Names &names);

}  // namespace practice
