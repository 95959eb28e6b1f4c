// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's region: the boat's silhouette with its two gaps cut out.
#pragma once
#include "forms/regions.h"

namespace window {

// One table value in device pixels: scaled, through the twips the window was designed in (15 to
// a pixel) and the screen's twips per pixel, then offset; exact halves go to the even side.
std::int32_t devicePixel(std::int16_t value, float scale, float twipsPerPixel, std::int16_t offset);

// Builds the region from the outline tables, scaled and offset in device pixels, leaves its
// handle in windowRegion and returns it.
std::int32_t BuildWindowRegion(float xScale, float yScale, std::int16_t xOffset, std::int16_t yOffset,
                               std::int32_t &windowRegion);

}  // namespace window
