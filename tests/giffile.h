// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A GIF file as giflib reads it, every frame and extension, for checks made apart from the
// game's own decoder.
#pragma once
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstring>
#include <gif_lib.h>

// Decodes a whole GIF held in memory through giflib and hands out its frames as images. The
// constructor opens and reads everything at once, and `ok` is true only when both steps succeed,
// so check it before asking for a frame or a transparent index. The object owns the giflib handle,
// which keeps a pointer back to it, so it can't be copied.
struct Gif {
    explicit Gif(const QByteArray &bytes) : data(bytes)
    {
        int error = 0;
        gif = DGifOpen(
            this,
            [](GifFileType *g, GifByteType *out, int n) {
                auto *self = static_cast<Gif *>(g->UserData);
                // Near the end of the data fewer bytes are given than asked for, and giflib takes
                // the short count as a failed read.
                n = static_cast<int>(std::min<qsizetype>(n, self->data.size() - self->offset));
                std::memcpy(out, self->data.constData() + self->offset, static_cast<size_t>(n));
                self->offset += n;
                return n;
            },
            &error);
        ok = gif && DGifSlurp(gif) == GIF_OK;
    }
    ~Gif()
    {
        if (gif) DGifCloseFile(gif, nullptr);
    }
    Gif(const Gif &) = delete;
    Gif &operator=(const Gif &) = delete;

    int transparentOf(int frame) const
    {
        GraphicsControlBlock gcb{};
        // A frame without a graphics control block gets -1, which no pixel index equals.
        return DGifSavedExtensionToGCB(gif, frame, &gcb) == GIF_OK ? gcb.TransparentColor : NO_TRANSPARENT_COLOR;
    }
    int transparentOfFirstFrame() const { return transparentOf(0); }

    // One frame's own rectangle, its transparent colour clear.
    QImage frame(int index) const
    {
        const SavedImage &saved = gif->SavedImages[index];
        const GifImageDesc &desc = saved.ImageDesc;
        // A frame's own colour map goes before the file's shared one.
        const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        const int transparent = transparentOf(index);
        QImage image(desc.Width, desc.Height, QImage::Format_ARGB32);
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const int i = saved.RasterBits[size_t(y) * desc.Width + x];
                const GifColorType c = map->Colors[i];
                image.setPixel(x, y, i == transparent ? 0u : qRgb(c.Red, c.Green, c.Blue));
            }
        return image;
    }

    QByteArray data;
    qsizetype offset = 0;
    GifFileType *gif = nullptr;
    bool ok = false;
};
