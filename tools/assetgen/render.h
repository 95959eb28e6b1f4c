// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Rasterises SVG sources and prepares them for a one-transparent-colour GIF.
#pragma once
#include <QImage>
#include <QString>

// The sail's red, which every animal picture stands on.
inline constexpr QRgb kSailColour = 0xFF9C0000;

// Renders the SVG file scaled to exactly width x height, on a transparent ground.
QImage renderSvg(const QString &path, int width, int height);

// Blends partly covered pixels toward `ground` and makes those under half coverage fully
// transparent, so anti-aliased edges leave no halo where the picture is drawn on that ground.
QImage flattenEdges(const QImage &rendered, QRgb ground);

// Composes the image over an opaque ground colour.
QImage overGround(const QImage &rendered, QRgb ground);
