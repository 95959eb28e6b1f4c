// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The checks the traced outlines must pass before they are written out.
#pragma once
#include "fit.h"
#include "mask.h"
#include <QPolygon>
#include <QRegion>
#include <string>
#include <vector>

namespace outline {

struct Outline {
    std::string name;
    std::vector<QPoint> points;
    bool clockwise;         // on screen, y down
    QRect bounds;           // the bounding box its points must span exactly (corners inclusive)
    std::vector<Pin> pins;  // at their indexes in `points`
};

// Twice the signed area; positive for a polygon running clockwise on screen (y down).
long long twiceSignedArea(const std::vector<QPoint> &p);
// The region the game makes of a polygon.
QRegion regionOf(const std::vector<QPoint> &p);
// The pixels of a region.
Mask maskOf(const QRegion &region, int width, int height);

// The drawn pixels of a render at `scale` device pixels to a pixel that the window's region
// cuts away: inside a gap, or outside the window.
std::vector<std::string> checkRender(const std::vector<Outline> &outlines, const Mask &drawn, int scale);

// Every fault found, checkRender's at scale 1 among them; empty when the outlines can be used. The first outline is the
// silhouette, the others the gaps XORed out of it.
std::vector<std::string> checkOutlines(const std::vector<Outline> &outlines, const Mask &drawn);

}  // namespace outline
