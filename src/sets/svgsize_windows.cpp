// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An SVG sized on Windows, where the game is built without Qt Svg: from its XML alone, undrawn.
#include "sets/svgsize.h"
#include "sets/svgxml.h"

namespace sets {

std::optional<QSize> svgSize(const QByteArray &bytes) { return svgSizeFromXml(bytes); }

QImage drawSvg(const QByteArray &, QSize) { return {}; }

}  // namespace sets
