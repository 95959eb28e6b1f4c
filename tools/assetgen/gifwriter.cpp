// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GIF encoding through giflib's sequential writer.
#include "gifwriter.h"
#include <gif_lib.h>
#include <stdexcept>
#include <string>

namespace {
// Never returns, so callers need no return after it. They must release what they hold before
// calling, since it throws.
[[noreturn]] void fail(const QString &path, int code)
{
    throw std::runtime_error("writing " + path.toStdString() + ": " + GifErrorString(code));
}

// GIF colour tables hold a power of two of colours, at least 2: 1 gives 2, 5 gives 8, and 256
// stays. 300 gives 512, which writeGif refuses.
int roundUpPowerOfTwo(int n)
{
    int size = 2;
    while (size < n) size *= 2;
    return size;
}
}  // namespace

// The first frame's palette serves the whole file and no frame gets one of its own, so the pixels
// of later frames must index that same palette. A paletteSize other than 0 must be a power of two,
// as giflib makes no map of another size.
void writeGif(const QString &path, int canvasWidth, int canvasHeight, const std::vector<GifFrame> &frames, bool gif89,
              int paletteSize)
{
    if (frames.empty()) throw std::runtime_error("no frames for " + path.toStdString());
    const IndexedImage &first = *frames.front().image;
    const int colours = paletteSize ? paletteSize : roundUpPowerOfTwo(static_cast<int>(first.palette.size()));
    if (colours < static_cast<int>(first.palette.size()) || colours > 256)
        throw std::runtime_error("palette too large for " + path.toStdString());

    ColorMapObject *map = GifMakeMapObject(colours, nullptr);
    for (int i = 0; i < colours; ++i) {
        // Places beyond the palette are filled with black.
        const QRgb c = i < static_cast<int>(first.palette.size()) ? first.palette[i] : 0;
        map->Colors[i] = GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                                      static_cast<GifByteType>(qBlue(c))};
    }

    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        fail(path, error);
    }
    // Must come before the screen description, which is written together with the version.
    EGifSetGifVersion(gif, gif89);
    auto check = [&](int status) {
        if (status == GIF_ERROR) {
            // Read before the close, which frees gif.
            const int code = gif->Error;
            GifFreeMapObject(map);
            EGifCloseFile(gif, nullptr);
            fail(path, code);
        }
    };
    const int backgroundIndex = first.transparent >= 0 ? first.transparent : 0;
    check(EGifPutScreenDesc(gif, canvasWidth, canvasHeight, 8, backgroundIndex, map));
    for (const GifFrame &frame : frames) {
        const IndexedImage &img = *frame.image;
        if (gif89) {
            // Written ahead of each image, because it applies to the image that follows.
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = DISPOSE_BACKGROUND;
            // In hundredths of a second: a tenth for each frame, none for a still picture.
            gcb.DelayTime = frames.size() > 1 ? 10 : 0;
            gcb.TransparentColor = img.transparent >= 0 ? img.transparent : NO_TRANSPARENT_COLOR;
            GifByteType bytes[4];
            const size_t length = EGifGCBToExtension(&gcb, bytes);
            check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), bytes));
        }
        check(EGifPutImageDesc(gif, frame.left, frame.top, img.width, img.height, false, nullptr));
        for (int y = 0; y < img.height; ++y) {
            // Rows lie one after another without padding. The cast is there because giflib takes a
            // pointer to non-const.
            auto *row = const_cast<GifPixelType *>(img.pixels.data() + static_cast<size_t>(y) * img.width);
            check(EGifPutLine(gif, row, img.width));
        }
    }
    // giflib made its own copy of the map. From here on check must not be used, as it would free
    // the map again.
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) == GIF_ERROR) fail(path, error);
}
