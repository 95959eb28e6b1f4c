// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word's picture, drawn for the screen, held packed until its question shows it: a set's sixty
// pictures would otherwise be the larger part of the game's memory.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace sets {

struct PackedPicture {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    QByteArray pixels;  // the image's rows, deflated
    bool isNull() const { return size.isEmpty(); }
};

// Lossless: the picture comes back pixel for pixel. Quick both ways, a fraction of a millisecond
// for a picture the size of the sail's.
PackedPicture packPicture(const QImage &picture);
QImage unpackPicture(const PackedPicture &packed);

}  // namespace sets
