// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// BuildWindowRegion: the silhouette, then each gap XORed out through a scratch copy.
#include "window/windowshape.h"
#include "forms/textnumbers.h"
#include "forms/twips.h"
#include "window/outlines.h"
#include <vector>

namespace window {

namespace {
using Lookup = std::int16_t (*)(std::int16_t);

// Table pixels to device pixels: through the twips the window was designed in.
std::vector<forms::POINT> convert(Lookup x, Lookup y, int count, float xScale, float yScale, std::int16_t xOffset,
                                  std::int16_t yOffset)
{
    const float tppX = forms::twipsPerPixelX(), tppY = forms::twipsPerPixelY();
    std::vector<forms::POINT> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The lookups take 16-bit indices; the longest outline, 523 points, fits.
        const auto index = static_cast<std::int16_t>(i);
        points[i].x = devicePixel(x(index), xScale, tppX, xOffset);
        points[i].y = devicePixel(y(index), yScale, tppY, yOffset);
    }
    return points;
}
}  // namespace

// With 12 twips to a pixel and scale 1, value 10 gives 10 * 15 / 12 = 12.5. The offset goes in
// before the rounding, so offset 0 yields 12 but offset 1 yields 14, from 13.5.
std::int32_t devicePixel(std::int16_t value, float scale, float twipsPerPixel, std::int16_t offset)
{
    // Each step in double precision, from left to right, with nothing rounded between them.
    const double v = static_cast<float>(value), design = 15.0f, shift = static_cast<float>(offset);
    return forms::roundHalfEven(double(scale) * v * design / double(twipsPerPixel) + shift);
}

std::int32_t BuildWindowRegion(float xScale, float yScale, std::int16_t xOffset, std::int16_t yOffset,
                               std::int32_t &windowRegion)
{
    // CombineRgn needs a destination that exists already, hence the two empty regions. The caller
    // owns the one left in windowRegion; a handle it held before is overwritten, not deleted.
    windowRegion = forms::CreateRectRgn(0, 0, 0, 0);
    const forms::HRGN scratch = forms::CreateRectRgn(0, 0, 0, 0);

    std::vector<forms::POINT> points = convert(OutlineX, OutlineY, kOutlinePoints, xScale, yScale, xOffset, yOffset);
    forms::HRGN polygon = forms::CreatePolygonRgn(points.data(), static_cast<int>(points.size()), forms::ALTERNATE);
    // RGN_COPY takes the first source alone, so the polygon merely fills the second place and can
    // be deleted once copied.
    forms::CombineRgn(windowRegion, polygon, polygon, forms::RGN_COPY);
    forms::DeleteObject(polygon);

    const struct {
        Lookup x, y;
        int count;
    } gaps[] = {{SailGapX, SailGapY, kSailGapPoints}, {DeckGapX, DeckGapY, kDeckGapPoints}};
    for (const auto &gap : gaps) {
        points = convert(gap.x, gap.y, gap.count, xScale, yScale, xOffset, yOffset);
        polygon = forms::CreatePolygonRgn(points.data(), static_cast<int>(points.size()), forms::ALTERNATE);
        forms::CombineRgn(scratch, windowRegion, windowRegion, forms::RGN_COPY);
        // XOR drops what lies in both, so a gap inside the silhouette becomes a hole, while any
        // part of it outside would be added. The second gap starts from the first one's result.
        forms::CombineRgn(windowRegion, scratch, polygon, forms::RGN_XOR);
        forms::DeleteObject(polygon);
    }
    forms::DeleteObject(scratch);
    return windowRegion;
}

}  // namespace window
