// The chart of the report: the first-try right answers of each game, oldest on the left.
#pragma once
#include "record/recordreader.h"
#include <QString>
#include <vector>

namespace report {

// An inline SVG element, drawn here: one point for each game, joined by a line.
QString firstTryChart(const std::vector<record::Game> &games);

}  // namespace report
