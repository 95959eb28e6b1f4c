// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Regions by handle, and the window's shape, as the window system's classic services give them.
#pragma once
#include <QRegion>
#include <QtGlobal>
#include <cstdint>

namespace forms {

using HRGN = std::int32_t;  // 0 is no region

struct POINT {
    std::int32_t x, y;
};

inline constexpr int ALTERNATE = 1;  // even-odd polygon fill
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_COPY = 5;
// What CombineRgn gives back.
inline constexpr int REGION_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
// A polygon in device pixels of the window; only the even-odd fill is known.
HRGN CreatePolygonRgn(const POINT *points, int count, int fillMode);
// dest becomes a copy of src1 (RGN_COPY) or src1 XOR src2 (RGN_XOR).
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
// Frees a region. A region that a window owns is not the program's to free.
bool DeleteObject(HRGN region);
// Cuts the window to the region; from then on the window owns it and frees it with itself.
int SetWindowRgn(quintptr window, HRGN region, bool redraw);

// Regions alive now, those owned by windows included.
int liveRegions();
// The area of a live region, empty for any other handle.
QRegion regionArea(HRGN region);

}  // namespace forms
