// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SVG rasterising and edge flattening for the picture files.
#include "render.h"
#include <QPainter>
#include <QSvgRenderer>
#include <stdexcept>

// Draws an SVG into an image with soft edges, then offers two ways to remove partial transparency
// before colours are reduced. flattenEdges leaves each pixel either opaque or fully clear, while
// overGround fills everything behind the drawing and leaves nothing clear.
QImage renderSvg(const QString &path, int width, int height)
{
    QSvgRenderer svg(path);
    if (!svg.isValid()) throw std::runtime_error("cannot render " + path.toStdString());
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return image;
}

QImage flattenEdges(const QImage &rendered, QRgb ground)
{
    QImage out = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = row[x];
            const int a = qAlpha(p);
            if (a < 128) {
                row[x] = 0;
                continue;
            }
            // Premultiplied source over the ground: the colour the pixel would have on the sail.
            const int inv = 255 - a;
            // Adding 127 rounds the division to nearest. White at alpha 128 over a red of 156
            // gives 128 + (156 * 127 + 127) / 255 = 206. A premultiplied channel never exceeds its
            // alpha, so the sum stays within 255.
            row[x] = qRgb(qRed(p) + (qRed(ground) * inv + 127) / 255, qGreen(p) + (qGreen(ground) * inv + 127) / 255,
                          qBlue(p) + (qBlue(ground) * inv + 127) / 255);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32);
}

QImage overGround(const QImage &rendered, QRgb ground)
{
    // The format has no alpha, so soft edges end up blended into the ground when the drawing is
    // painted over it.
    QImage out(rendered.size(), QImage::Format_RGB32);
    out.fill(ground);
    QPainter painter(&out);
    painter.drawImage(0, 0, rendered);
    return out;
}
