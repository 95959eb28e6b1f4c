// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An SVG's size read from its XML alone, without drawing it.
#pragma once
#include <QByteArray>
#include <QSize>
#include <optional>

namespace sets {

// The size the SVG in `bytes` (or in its gzip, an .svgz) is drawn at, from its root's width,
// height and viewBox as Qt Svg takes them; nothing where it does not parse whole, or where only
// drawing it would tell its size (no width and height, and no viewBox).
std::optional<QSize> svgSizeFromXml(const QByteArray &bytes);

}  // namespace sets
