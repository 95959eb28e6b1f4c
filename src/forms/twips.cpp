// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's twips per pixel, read from Qt's primary screen.
#include "forms/twips.h"
#include "forms/textnumbers.h"
#include <QGuiApplication>
#include <QScreen>

namespace forms {

namespace {
float ratio(bool across)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return 15.0f;
    // Qt's logical DPI leaves out its own high-DPI scaling: a window scaled by 2 is still 610
    // pixels wide in the units the program places things in, twice that many on the screen.
    const qreal dpi = across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? static_cast<float>(1440.0 / dpi) : 15.0f;
}
}  // namespace

float twipsPerPixelX() { return ratio(true); }
float twipsPerPixelY() { return ratio(false); }

qreal designScaleX() { return 15.0 / static_cast<double>(twipsPerPixelX()); }
qreal designScaleY() { return 15.0 / static_cast<double>(twipsPerPixelY()); }

int twipsToPixelsX(int twips) { return roundHalfEven(twips / static_cast<double>(twipsPerPixelX())); }
int twipsToPixelsY(int twips) { return roundHalfEven(twips / static_cast<double>(twipsPerPixelY())); }
int pixelsToTwipsX(int pixels) { return roundHalfEven(pixels * static_cast<double>(twipsPerPixelX())); }
int pixelsToTwipsY(int pixels) { return roundHalfEven(pixels * static_cast<double>(twipsPerPixelY())); }

QRect twipsToPixelRect(int left, int top, int width, int height)
{
    const int x = twipsToPixelsX(left), y = twipsToPixelsY(top);
    return {x, y, twipsToPixelsX(left + width) - x, twipsToPixelsY(top + height) - y};
}

}  // namespace forms
