// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures as the window shows them: a GIF's first frame at its own size, or an icon.
#pragma once
#include <QImage>
#include <QString>

namespace forms {

// Decodes the first frame of a GIF (its own rectangle, not the whole canvas), with its one
// transparent colour as clear pixels. A null image where the data is not a readable GIF.
QImage decodeFirstGifFrame(const QByteArray &data);

// Loads a picture from a file or resource path. On a screen with more than one device pixel
// per pixel, a render named "name@2x.gif" beside it is taken where there is one, so that the
// picture keeps its size in pixels and gains detail.
QImage loadPicture(const QString &path, qreal devicePixelRatio = 1.0);

// Device pixels to one pixel of a picture on a screen with that device pixel ratio: the ratio
// the picture is loaded for.
qreal pictureDetail(qreal devicePixelRatio);

// The size in window pixels at which a picture is drawn: its own size at the design's scale, so
// that on a screen of other than 96 dots per inch it grows or shrinks with the whole window.
QSizeF shownSize(const QImage &picture);

}  // namespace forms
