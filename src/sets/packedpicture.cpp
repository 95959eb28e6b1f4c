// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture's pixels deflated at zlib's quickest: a drawing packs to a tenth of itself or less,
// a photograph a little, and either unpacks far quicker than it was drawn.
#include "sets/packedpicture.h"
#include <cstring>

namespace sets {

namespace {
constexpr int kQuickest = 1;
}

PackedPicture packPicture(const QImage &picture)
{
    if (picture.isNull()) return {};
    const QByteArray rows =
        QByteArray::fromRawData(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
    return {picture.size(), picture.format(), qCompress(rows, kQuickest)};
}

QImage unpackPicture(const PackedPicture &packed)
{
    if (packed.isNull()) return {};
    const QByteArray rows = qUncompress(packed.pixels);
    QImage picture(packed.size, packed.format);
    if (picture.isNull() || rows.size() != picture.sizeInBytes()) return {};
    std::memcpy(picture.bits(), rows.constData(), std::size_t(rows.size()));
    return picture;
}

}  // namespace sets
