// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GIF decoding with giflib; icons through Qt's own reader.
#include "forms/picture.h"
#include "forms/twips.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <gif_lib.h>

namespace forms {

namespace {
// Turns picture bytes into a QImage and works out the size it is shown at. loadPicture() reads the
// file and looks at its leading bytes: a GIF goes to decodeFirstGifFrame(), where giflib pulls the
// data through readBytes() and a Reader, and other data goes to Qt's reader. Failure comes back as
// a null image. pictureDetail() and shownSize() share the design's scale, so the detail loaded
// suits the size drawn.
struct Reader {
    const QByteArray *data;
    qsizetype offset = 0;
};

int readBytes(GifFileType *gif, GifByteType *out, int length)
{
    auto *r = static_cast<Reader *>(gif->UserData);
    // Near the end fewer bytes are copied than asked for: with 10 left and 255 wanted, 10. giflib
    // takes a short count as a read error, so cut-off data ends the decoding.
    const qsizetype n = std::min<qsizetype>(length, r->data->size() - r->offset);
    std::memcpy(out, r->data->constData() + r->offset, static_cast<size_t>(n));
    r->offset += n;
    return static_cast<int>(n);
}
}  // namespace

QImage decodeFirstGifFrame(const QByteArray &data)
{
    Reader reader{&data};
    int error = 0;
    GifFileType *gif = DGifOpen(&reader, readBytes, &error);
    if (!gif) return {};
    QImage image;
    int transparent = NO_TRANSPARENT_COLOR;
    GifRecordType type;
    while (image.isNull() && DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) break;
            while (block) {
                if (code == GRAPHICS_EXT_FUNC_CODE) {
                    GraphicsControlBlock gcb;
                    // A block's first byte is its length and its data follow. The colour found
                    // here holds for the image record that comes after it.
                    if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
                }
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) block = nullptr;
            }
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK) break;
            const GifImageDesc &desc = gif->Image;
            const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
            if (!map || desc.Width <= 0 || desc.Height <= 0) break;
            std::vector<GifPixelType> line(static_cast<size_t>(desc.Width) * desc.Height);
            // Interlaced frames arrive in four passes.
            static const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
            bool ok = true;
            if (desc.Interlace) {
                // Each row goes straight to its final place: with 10 rows the passes fill 0 and 8,
                // then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
                for (int pass = 0; pass < 4 && ok; ++pass)
                    for (int y = starts[pass]; y < desc.Height && ok; y += steps[pass])
                        ok = DGifGetLine(gif, &line[static_cast<size_t>(y) * desc.Width], desc.Width) == GIF_OK;
            } else {
                for (int y = 0; y < desc.Height && ok; ++y)
                    ok = DGifGetLine(gif, &line[static_cast<size_t>(y) * desc.Width], desc.Width) == GIF_OK;
            }
            if (!ok) break;
            QImage frame(desc.Width, desc.Height, QImage::Format_ARGB32);
            for (int y = 0; y < desc.Height; ++y) {
                auto *row = reinterpret_cast<QRgb *>(frame.scanLine(y));
                for (int x = 0; x < desc.Width; ++x) {
                    const int i = line[static_cast<size_t>(y) * desc.Width + x];
                    // Without a transparent colour the value is -1, which no index equals. An
                    // index past the end of the colour table becomes a clear pixel instead of
                    // reading beyond it.
                    if (i == transparent || i >= map->ColorCount) row[x] = 0;
                    else row[x] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
                }
            }
            image = frame;
        } else {
            break;
        }
    }
    // Each break above lands here, so the handle is closed on failure too; the image holds its own
    // pixels by then.
    DGifCloseFile(gif, &error);
    return image;
}

QImage loadPicture(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1.0) {
        const QFileInfo info(path);
        QFile hi(info.path() + '/' + info.completeBaseName() + "@2x." + info.suffix());
        if (hi.open(QIODevice::ReadOnly)) {
            const QByteArray data = hi.readAll();
            QImage image = data.startsWith("GIF") ? decodeFirstGifFrame(data) : QImage::fromData(data);
            if (!image.isNull()) {
                // The render counts as double whatever the screen's ratio: 64 pixels wide, it
                // measures 32, the same as the plain picture.
                image.setDevicePixelRatio(2.0);
                return image;
            }
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    if (data.startsWith("GIF")) return decodeFirstGifFrame(data);
    return QImage::fromData(data);
}

// The larger axis decides. At ratio 1 and a design scale of 1.25 this gives 1.25, enough for
// loadPicture() to try the double render.
qreal pictureDetail(qreal devicePixelRatio) { return devicePixelRatio * std::max(designScaleX(), designScaleY()); }

QSizeF shownSize(const QImage &picture)
{
    const QSizeF own = picture.deviceIndependentSize();
    return {own.width() * designScaleX(), own.height() * designScaleY()};
}

}  // namespace forms
