// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Colour reduction to a palette, for the GIF and icon writers.
#pragma once
#include <QImage>
#include <cstdint>
#include <vector>

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<QRgb> palette;         // opaque colours, and at most one fully transparent entry
    std::vector<std::uint8_t> pixels;  // row-major palette indexes
    int transparent = -1;              // index of the transparent entry, -1 for none
};

// Reduces an image whose pixels are either opaque or fully transparent to at most maxColours
// palette entries (the transparent entry counts). Colours in `fixed` keep their exact value.
IndexedImage quantise(const QImage &image, int maxColours, const std::vector<QRgb> &fixed = {}, bool dither = false);

// Expands the indexes back to colours, the transparent entry as a clear pixel.
QImage toImage(const IndexedImage &indexed);
