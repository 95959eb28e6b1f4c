// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// From an SVG source to the palette picture the game embeds, one function per kind.
#pragma once
#include "manifest.h"
#include "quantise.h"

// The first frame as it will be stored, rendered at width x height.
IndexedImage preparePicture(const QString &svgPath, PictureKind kind, int width, int height);

// Writes the output file of one manifest row (scale 2 gives the @2x render of the same source).
void buildPicture(const PictureRow &row, const QString &assetDir, const QString &outPath, int scale);
