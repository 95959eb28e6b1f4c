// The screen's twips per pixel, read from Qt's primary screen.
#include "window/twips.h"
#include "window/textnumbers.h"
#include <QGuiApplication>
#include <QScreen>

namespace forms {

namespace {
float ratio(bool across)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return 15.0f;
    // Qt's logical DPI already leaves out QT_SCALE_FACTOR's share; a scaled window is the same
    // number of logical pixels, so the ratio is taken before that scaling.
    const qreal dpi = across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? static_cast<float>(1440.0 / dpi) : 15.0f;
}
}  // namespace

float twipsPerPixelX() { return ratio(true); }
float twipsPerPixelY() { return ratio(false); }

int twipsToPixelsX(int twips) { return roundHalfEven(twips / static_cast<double>(twipsPerPixelX())); }
int twipsToPixelsY(int twips) { return roundHalfEven(twips / static_cast<double>(twipsPerPixelY())); }
int pixelsToTwipsX(int pixels) { return roundHalfEven(pixels * static_cast<double>(twipsPerPixelX())); }
int pixelsToTwipsY(int pixels) { return roundHalfEven(pixels * static_cast<double>(twipsPerPixelY())); }

}  // namespace forms
