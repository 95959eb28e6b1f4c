// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a traced boundary with a polygon of a set number of points, some of them fixed.
#pragma once
#include <QPoint>
#include <string>
#include <vector>

namespace outline {

// A point the polygon must have at a given index.
struct Pin {
    int index;
    QPoint at;
    std::string what;
};

// How far a chord may leave the traced boundary: outwards (away from the inside) and inwards.
struct Tolerance {
    double outward;
    double inward;
};

// Fits `count` points to the closed boundary (inside on the right on screen, as traced),
// with the pins at their indexes (indexes increasing along the boundary's direction). Each
// stretch between consecutive pins follows the boundary from the trace point nearest the
// first pin to the one nearest the second with exactly as many edges as the indexes differ;
// every chord stays within the tolerance of the boundary points it passes. Throws with a
// reason when a pin is further than maxPinGap from the boundary or a stretch cannot be fitted.
std::vector<QPoint> fitPolygon(const std::vector<QPoint> &boundary, const std::vector<Pin> &pins, int count,
                               Tolerance tolerance, double maxPinGap);

}  // namespace outline
