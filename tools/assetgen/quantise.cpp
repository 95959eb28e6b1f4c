// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Colour reduction with libimagequant.
#include "quantise.h"
#include <libimagequant.h>
#include <memory>
#include <stdexcept>

namespace {
// Wraps libimagequant so that a picture goes in as QImage and comes out as palette indexes, and
// back. The deleter frees the library's handles through smart pointers, which matters because
// quantise can throw at several points between creating and finishing with them. After the library
// has remapped the pixels, a last pass goes over them to enforce one clear palette entry, which
// the GIF and icon writers rely on.
struct LiqDeleter {
    void operator()(liq_attr *p) const { liq_attr_destroy(p); }
    void operator()(liq_image *p) const { liq_image_destroy(p); }
    void operator()(liq_result *p) const { liq_result_destroy(p); }
};
template <class T> using LiqPtr = std::unique_ptr<T, LiqDeleter>;
}  // namespace

IndexedImage quantise(const QImage &image, int maxColours, const std::vector<QRgb> &fixed, bool dither)
{
    // This copy puts the bytes in the R, G, B, A order the library reads. The library keeps a
    // pointer to the pixels instead of copying them, so the copy must outlive `input`; being
    // declared earlier, it is destroyed later.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    IndexedImage out;
    out.width = rgba.width();
    out.height = rgba.height();

    LiqPtr<liq_attr> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), maxColours);
    liq_set_speed(attr.get(), 1);
    liq_set_quality(attr.get(), 0, 100);
    LiqPtr<liq_image> input(liq_image_create_rgba(attr.get(), rgba.constBits(), rgba.width(), rgba.height(), 0));
    if (!input) throw std::runtime_error("cannot hand the picture to the quantiser");
    for (QRgb c : fixed)
        liq_image_add_fixed_color(input.get(),
                                  liq_color{static_cast<unsigned char>(qRed(c)), static_cast<unsigned char>(qGreen(c)),
                                            static_cast<unsigned char>(qBlue(c)), 255});
    liq_result *raw = nullptr;
    if (liq_image_quantize(input.get(), attr.get(), &raw) != LIQ_OK) throw std::runtime_error("quantising failed");
    LiqPtr<liq_result> result(raw);
    liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);

    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    if (liq_write_remapped_image(result.get(), input.get(), out.pixels.data(), out.pixels.size()) != LIQ_OK)
        throw std::runtime_error("remapping failed");
    // The palette is read after remapping because the library may still adjust it during that
    // step.
    const liq_palette *pal = liq_get_palette(result.get());
    for (unsigned i = 0; i < pal->count; ++i) {
        const liq_color &c = pal->entries[i];
        // Entries under half alpha all become clear, but only the first is recorded as the
        // transparent one.
        if (c.a < 128 && out.transparent < 0) out.transparent = static_cast<int>(i);
        out.palette.push_back(c.a < 128 ? qRgba(0, 0, 0, 0) : qRgb(c.r, c.g, c.b));
    }
    // The ground must land on the one transparent entry and nothing opaque may.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            auto &index = out.pixels[static_cast<size_t>(y) * out.width + x];
            // The original image decides what is clear, with the same limit of 128 that
            // flattenEdges uses. Clear pixels are moved to the recorded entry, whichever clear
            // entry the library chose.
            const bool clear = qAlpha(image.pixel(x, y)) < 128;
            if (clear && out.transparent >= 0) index = static_cast<std::uint8_t>(out.transparent);
            else if (!clear && static_cast<int>(index) == out.transparent)
                throw std::runtime_error("an opaque pixel was mapped to the transparent colour");
        }
    return out;
}

QImage toImage(const IndexedImage &indexed)
{
    QImage img(indexed.width, indexed.height, QImage::Format_ARGB32);
    // No special case is needed for transparency: the palette holds the clear entry as a colour
    // with alpha 0, which ARGB32 keeps.
    for (int y = 0; y < indexed.height; ++y)
        for (int x = 0; x < indexed.width; ++x)
            img.setPixel(x, y, indexed.palette[indexed.pixels[static_cast<size_t>(y) * indexed.width + x]]);
    return img;
}
