// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet.h"
#include <QPainter>

namespace outline {

namespace {

// Paints a sheet for judging polygons by eye. checkSheet tints a copy of the background once, then
// has panel draw it whole at double size and, below that, an enlarged crop round each pin, six to
// a row. The sheet's size is worked out from the number of pins before painting starts. The list
// of outlines must not be empty, because tinted takes its first element without asking.
const QColor kLines[] = {QColor(0, 255, 0), QColor(0, 200, 255), QColor(255, 0, 255)};

// The window's pixels: those it keeps on black ground show as dark blue.
QImage tinted(const QImage &background, const std::vector<Outline> &outlines)
{
    QImage out = background.convertToFormat(QImage::Format_RGB32);
    // Each further outline flips what it covers: inside the first one it cuts a hole, outside it
    // adds ground.
    QRegion window = regionOf(outlines.front().points);
    for (size_t g = 1; g < outlines.size(); ++g) window = window.xored(regionOf(outlines[g].points));
    const Mask in = maskOf(window, out.width(), out.height());
    // Only pure black is repainted; the mask strips the alpha byte, which reads as 255 in this
    // format and would make the comparison fail.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (in.at(x, y) && (out.pixel(x, y) & 0xFFFFFFu) == 0) out.setPixel(x, y, qRgb(0, 0, 110));
    return out;
}

// Draws the picture's part `source` scaled by `scale` at `target`, with the polygons over it.
void panel(QPainter &p, const QImage &picture, QRect source, int scale, QPoint target,
           const std::vector<Outline> &outlines, bool dots)
{
    p.save();
    // The polygons are drawn in full even for a small crop, so without the clip they would run
    // over neighbouring tiles and labels.
    p.setClipRect(QRect(target, source.size() * scale));
    p.drawImage(QRect(target, source.size() * scale), picture.copy(source));  // outside the picture reads black
    if (scale >= 6) {                                                         // pixel grid
        p.setPen(QColor(60, 60, 60));
        for (int x = 0; x <= source.width(); ++x)
            p.drawLine(target + QPoint(x * scale, 0), target + QPoint(x * scale, source.height() * scale));
        for (int y = 0; y <= source.height(); ++y)
            p.drawLine(target + QPoint(0, y * scale), target + QPoint(source.width() * scale, y * scale));
    }
    p.setRenderHint(QPainter::Antialiasing);
    // A point lands on the top left corner of its enlarged pixel: for a pin at (100, 50) the crop
    // starts at (85, 35), so at scale 8 the pin falls 120 pixels right of and below the target.
    auto map = [&](QPoint q) { return QPointF(target) + QPointF(q - source.topLeft()) * scale; };
    for (size_t o = 0; o < outlines.size(); ++o) {
        const auto &pts = outlines[o].points;
        p.setPen(QPen(kLines[o % 3], scale >= 6 ? 2 : 1));
        // The modulo joins the last point back to the first.
        for (size_t i = 0; i < pts.size(); ++i) p.drawLine(map(pts[i]), map(pts[(i + 1) % pts.size()]));
        if (dots) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            for (const QPoint &q : pts) p.drawEllipse(map(q), 2.5, 2.5);
            p.setBrush(Qt::yellow);
            for (const Pin &pin : outlines[o].pins) p.drawEllipse(map(pin.at), 4.5, 4.5);
        }
    }
    p.restore();
}

}  // namespace

QImage checkSheet(const QImage &background, const std::vector<Outline> &outlines)
{
    const QImage picture = tinted(background, outlines);
    constexpr int kWhole = 2, kZoom = 8, kCrop = 30, kColumns = 6, kGapBetween = 8, kLabel = 18;
    const QSize whole = picture.size() * kWhole;
    std::vector<std::pair<const Outline *, const Pin *>> spots;
    for (const Outline &o : outlines)
        for (const Pin &pin : o.pins) spots.emplace_back(&o, &pin);
    const int tile = kCrop * kZoom;
    // Rounds up: 7 pins give (7 + 5) / 6 = 2 rows, no pins give 0.
    const int rows = int((spots.size() + kColumns - 1) / kColumns);
    const int width = std::max(whole.width(), kColumns * (tile + kGapBetween));
    const int height = whole.height() + kGapBetween + rows * (tile + kLabel + kGapBetween);
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 40));
    QPainter p(&sheet);
    panel(p, picture, picture.rect(), kWhole, QPoint(0, 0), outlines, false);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    for (size_t s = 0; s < spots.size(); ++s) {
        const auto [o, pin] = spots[s];
        const QPoint at(int(s % kColumns) * (tile + kGapBetween),
                        whole.height() + kGapBetween + int(s / kColumns) * (tile + kLabel + kGapBetween));
        p.setPen(Qt::white);
        p.drawText(at + QPoint(2, 13),
                   QString::fromStdString(o->name + " " + std::to_string(pin->index) + " (" +
                                          std::to_string(pin->at.x()) + "," + std::to_string(pin->at.y()) + ")"));
        QRect source(pin->at - QPoint(kCrop / 2, kCrop / 2), QSize(kCrop, kCrop));
        panel(p, picture, source, kZoom, at + QPoint(0, kLabel), outlines, true);
    }
    // The painter has to let go of the image here, as its destructor runs only after the return
    // value is made.
    p.end();
    return sheet;
}

}  // namespace outline
