// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Scales the hand's picture to the screen and places its hot spot in the units the platform takes.
#include "forms/handcursor.h"
#include "forms/picture.h"
#include "forms/twips.h"
#include <QGuiApplication>
#include <QPixmap>
#include <cmath>

namespace forms {

QCursor handCursor(const QString &path, QPoint hotSpot, qreal devicePixelRatio)
{
    const qreal scale = designScaleX(), detail = devicePixelRatio * scale;
    QImage image = loadPicture(path, detail);
    if (image.isNull()) return {};
    const QSizeF own = image.deviceIndependentSize();
    const QSize device(static_cast<int>(std::lround(own.width() * detail)),
                       static_cast<int>(std::lround(own.height() * detail)));
    if (image.size() != device) image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(devicePixelRatio);
    // The X11 platform hands the picture to the server as it is, device pixels and all, and its
    // hot spot with it unscaled; the others take the hot spot in the window's pixels.
    const bool devicePixels = QGuiApplication::platformName() == QLatin1String("xcb");
    const qreal hot = devicePixels ? detail : scale;
    return QCursor(QPixmap::fromImage(image), static_cast<int>(std::lround(hotSpot.x() * hot)),
                   static_cast<int>(std::lround(hotSpot.y() * hot)));
}

}  // namespace forms
