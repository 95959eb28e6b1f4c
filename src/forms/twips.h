// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Twips, the window's unit of place and size, and the screen's ratio of twips to pixels.
#pragma once
#include <QRect>

namespace forms {

// Twips in one pixel across and down: 1440 over the screen's logical dots per inch (15 at 96).
float twipsPerPixelX();
float twipsPerPixelY();

// Pixels of the screen to one pixel of the design, which was drawn at 15 twips to a pixel: the
// pictures are drawn at this scale, so that they keep to the controls and the region.
qreal designScaleX();
qreal designScaleY();

// A place or size in twips as whole pixels of the screen.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

// A control's rectangle in pixels; both edges are rounded, so neighbours stay neighbours.
QRect twipsToPixelRect(int left, int top, int width, int height);

}  // namespace forms
