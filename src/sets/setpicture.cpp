// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word's picture drawn at the pixels it is shown at, so that it is sharp on any screen.
#include "sets/setpicture.h"
#include "sets/svgsize.h"
#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace sets {

QSize fittedSize(QSize size, QSize place)
{
    if (size.isEmpty() || place.isEmpty()) return {};
    QSize fitted = size.scaled(place, Qt::KeepAspectRatio);
    return fitted.expandedTo({1, 1}).boundedTo(place);
}

QImage drawPicture(const Word &word, QSize place)
{
    const QSize size = fittedSize(word.pictureSize, place);
    if (size.isEmpty()) return {};
    if (word.pictureFormat == "svg") return drawSvg(word.picture, size);
    QBuffer bytes;
    bytes.setData(word.picture);
    QImageReader reader(&bytes, word.pictureFormat);
    reader.setAutoTransform(true);  // a photo as the camera held it
    // A large photo is decoded at twice the size it is shown at, which its decoder does cheaply,
    // then scaled the rest of the way with smoothing.
    if (reader.size().width() > 2 * size.width() && reader.size().height() > 2 * size.height())
        reader.setScaledSize(reader.size().scaled(size * 2, Qt::KeepAspectRatioByExpanding));
    const QImage read = reader.read();
    if (read.isNull()) return {};
    // Measured again: a photo turned upright by its camera's mark has its sides swapped. Scaled
    // first, so that only the small picture is converted.
    return read.scaled(fittedSize(read.size(), place), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace sets
