// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An SVG sized by Qt Svg's renderer and drawn small to see that it draws at all; drawn whole to show it.
#include "sets/svgsize.h"
#include "sets/limits.h"
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace sets {

namespace {
constexpr int kSvgCheckSide = 256;  // an SVG is decoded this small to see that it draws at all
}

std::optional<QSize> svgSize(const QByteArray &bytes)
{
    QSvgRenderer svg(bytes);
    if (!svg.isValid()) return std::nullopt;
    const QSize size = svg.defaultSize();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    if (size.width() > kMostPictureSide || size.height() > kMostPictureSide) return size;
    // A pixel a side at least: a banner scaled down keeps a height.
    const QSize side = size.scaled(kSvgCheckSide, kSvgCheckSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage check(side, QImage::Format_ARGB32_Premultiplied);
    if (check.isNull()) return std::nullopt;
    check.fill(Qt::transparent);
    QPainter painter(&check);
    svg.render(&painter);
    return size;
}

QImage drawSvg(const QByteArray &bytes, QSize size)
{
    QSvgRenderer svg(bytes);
    if (!svg.isValid() || size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

}  // namespace sets
