// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes Windows icon files: a palette picture as one image, or a drawing at several sizes.
#pragma once
#include "quantise.h"
#include <QImage>
#include <QString>
#include <vector>

// bitsPerPixel is 4 (16 colours) or 8 (256 colours). The transparent entry becomes the AND mask;
// the colour table is written with 2^bitsPerPixel entries.
void writeIco(const QString &path, const IndexedImage &image, int bitsPerPixel);

// One image per size, each stored as PNG with its soft edges, as Windows takes since Vista: the
// program file's own icon, which Explorer, the Start menu and the taskbar show at their sizes.
void writePngIco(const QString &path, const std::vector<QImage> &images);
