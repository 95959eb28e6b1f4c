// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word's picture drawn for the screen: as large as fits a place, its proportions kept.
#pragma once
#include "sets/wordset.h"
#include <QImage>
#include <QSize>

namespace sets {

// The size, within `place`, of a picture of `size` made as large as fits: its proportions kept,
// at least one pixel a side.
QSize fittedSize(QSize size, QSize place);

// The word's picture at its fitted size in `place` (device pixels): an SVG drawn at those very
// pixels, a photo or drawing scaled with smoothing, a GIF by its first frame. A null image where
// the picture does not decode.
QImage drawPicture(const Word &word, QSize place);

}  // namespace sets
