// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture kinds' rendering rules and file formats.
#include "pipeline.h"
#include "gifwriter.h"
#include "icowriter.h"
#include "render.h"

namespace {
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kCloth = 0xFFCE9C31;
constexpr QRgb kHub = 0xFF7B7B7B;
constexpr QRgb kIconGround = 0xFF808080;  // icons stand on any desktop: blend edges toward grey
IndexedImage mirrored(const IndexedImage &image)
{
    IndexedImage out = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.pixels[size_t(y) * image.width + x] = image.pixels[size_t(y) * image.width + (image.width - 1 - x)];
    return out;
}
}  // namespace

IndexedImage preparePicture(const QString &svgPath, PictureKind kind, int width, int height)
{
    const QImage rendered = renderSvg(svgPath, width, height);
    switch (kind) {
    case PictureKind::Animal: return quantise(flattenEdges(rendered, kSailColour), 256);
    case PictureKind::Background:
        // The flat parts the controls stand on must keep their exact colour.
        return quantise(overGround(rendered, kBlack), 256, {kSailColour, kCloth, kHub, kBlack});
    case PictureKind::Icon16: return quantise(flattenEdges(rendered, kIconGround), 16);
    case PictureKind::Hand256: return quantise(flattenEdges(rendered, kIconGround), 256);
    }
    return {};
}

void buildPicture(const PictureRow &row, const QString &assetDir, const QString &outPath, int scale)
{
    const IndexedImage first =
        preparePicture(assetDir + '/' + row.source, row.kind, row.width * scale, row.height * scale);
    switch (row.kind) {
    case PictureKind::Animal: {
        // Later frames show the animal turned round, stepping across a wider canvas where there
        // is one: only the first is ever shown, and a reader that took another would show it.
        const IndexedImage turned = mirrored(first);
        std::vector<GifFrame> frames;
        const int room = (row.canvasWidth - row.width) * scale + 1;
        for (int k = 0; k < row.frames; ++k) frames.push_back({k == 0 ? &first : &turned, k % room, 0});
        writeGif(outPath, row.canvasWidth * scale, row.canvasHeight * scale, frames, true);
        break;
    }
    case PictureKind::Background:
        writeGif(outPath, row.width * scale, row.height * scale, {{&first, 0, 0}}, false, 256);
        break;
    case PictureKind::Icon16: writeIco(outPath, first, 4); break;
    case PictureKind::Hand256: writeIco(outPath, first, 8); break;
    }
}
