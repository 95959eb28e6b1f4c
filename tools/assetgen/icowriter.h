// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a palette picture as a Windows icon file with one image.
#pragma once
#include "quantise.h"
#include <QString>

// bitsPerPixel is 4 (16 colours) or 8 (256 colours). The transparent entry becomes the AND mask;
// the colour table is written with 2^bitsPerPixel entries.
void writeIco(const QString &path, const IndexedImage &image, int bitsPerPixel);
