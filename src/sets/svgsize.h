// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The size an SVG picture is drawn at, where it is one that draws, and the picture drawn.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace sets {

// The size the SVG in `bytes` (or in its gzip, an .svgz) is drawn at, by its own width, height
// and viewBox; nothing where it is no SVG that draws. A size past kMostPictureSide is given
// without drawing it, for the caller to refuse.
std::optional<QSize> svgSize(const QByteArray &bytes);

// The SVG drawn to fill `size` at those very pixels, on a clear ground; a null image where it
// does not draw, or where the build has no SVG renderer (Windows).
QImage drawSvg(const QByteArray &bytes, QSize size);

}  // namespace sets
