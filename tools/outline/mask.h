// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel masks of the background picture and the boundaries traced round them.
#pragma once
#include <QImage>
#include <QPoint>
#include <vector>

namespace outline {

// One bit per pixel of a width x height picture; pixels outside read as unset.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height) : w_(width), h_(height), bits_(size_t(width) * size_t(height), 0) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[size_t(y) * w_ + x]; }
    void set(int x, int y, bool on = true) { bits_[size_t(y) * w_ + x] = on ? 1 : 0; }
    int count() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> bits_;
};

// The pixels that are not pure black (#000000).
Mask drawnPixels(const QImage &picture);
Mask inverted(const Mask &m);
// Every pixel within `radius` (Euclidean, pixel to pixel) of a set pixel.
Mask dilated(const Mask &m, double radius);
// The pixels whose 2 x 2 block (itself, right, below, below right) is wholly set: the cells
// whose four corners are set pixels.
Mask cornerCells(const Mask &m);
// The 4-connected part of m that holds seed; empty if seed is unset.
Mask component(const Mask &m, QPoint seed);
// For each pixel, the distance to the nearest set pixel, capped at cap.
std::vector<double> distanceTo(const Mask &m, int cap);

// The outer boundary of the 4-connected part of m that holds its top-most, left-most set
// pixel, as pixel corners one unit apart, starting at that pixel's top-left corner. It runs
// with the inside on its right on screen (clockwise, y down); no point is repeated at the end.
std::vector<QPoint> traceBoundary(const Mask &m);

}  // namespace outline
