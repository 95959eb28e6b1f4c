// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the outlines out as the game's lookup tables.
#pragma once
#include <QPoint>
#include <string>
#include <vector>

namespace outline {

struct Table {
    std::string lookup;  // the lookups are <lookup>X and <lookup>Y
    std::string count;   // the constant in window/outlines.h that gives the number of points
    std::vector<QPoint> points;
};

// The text of src/window/outlines.cpp.
std::string outlinesSource(const std::vector<Table> &tables, const std::string &command);

}  // namespace outline
