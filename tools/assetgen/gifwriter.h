// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes palette pictures as GIF files with giflib.
#pragma once
#include "quantise.h"
#include <QString>
#include <vector>

struct GifFrame {
    const IndexedImage *image;
    int left = 0, top = 0;
};

// All frames share the first frame's palette, written as the global colour table and padded to
// `paletteSize` entries (a power of two, or 0 for the smallest that holds it). GIF89a frames carry
// a graphic control extension naming the transparent entry; GIF87a files carry no extension.
void writeGif(const QString &path, int canvasWidth, int canvasHeight, const std::vector<GifFrame> &frames, bool gif89,
              int paletteSize = 0);
