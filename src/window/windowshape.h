// The window's region: the boat's silhouette with its two gaps cut out.
#pragma once
#include "window/regions.h"

namespace window {

// Builds the region from the outline tables, scaled and offset in device pixels, leaves its
// handle in windowRegion and returns it.
std::int32_t BuildWindowRegion(float xScale, float yScale, std::int16_t xOffset, std::int16_t yOffset,
                               std::int32_t &windowRegion);

}  // namespace window
