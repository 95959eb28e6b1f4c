// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures read by Qt Gui's image readers and, an SVG, by svgSize, from memory, sized before
// they are decoded; the sounds' length from their RIFF header.
#include "sets/setmedia.h"
#include "sets/limits.h"
#include "sets/svgsize.h"
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <array>

namespace sets {

namespace {
constexpr std::array kFormats{"png", "jpeg", "gif"};  // and SVG, by svgSize

bool allowedFormat(const QByteArray &format)
{
    for (const char *allowed : kFormats)
        if (format == allowed) return true;
    return false;
}

// Little-endian numbers read a byte at a time: the checked build's bounds check mistakes a
// memcpy from a QByteArray's data for one past its end.
std::uint32_t u32(const QByteArray &b, qsizetype at)
{
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(b[at + i]);
    return n;
}
std::uint16_t u16(const QByteArray &b, qsizetype at)
{
    return std::uint16_t(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
// An SVG by svgSize, never by an image format plugin: that is a package of its own on some
// systems, and may be missing where the game runs.
bool looksLikeSvg(const QByteArray &bytes)
{
    return bytes.startsWith("\x1f\x8b") || bytes.left(4096).contains("<svg");  // svgz, or svg
}
}  // namespace

std::optional<Picture> readPicture(const QByteArray &bytes, bool decode)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);  // the format from the bytes themselves, never from a name
    const QByteArray format = reader.format();
    if (format == "svg" || format == "svgz" || (format.isEmpty() && looksLikeSvg(bytes))) {
        const std::optional<QSize> size = svgSize(bytes);
        if (!size) return std::nullopt;
        return Picture{"svg", *size};
    }
    if (!allowedFormat(format)) return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    if (!decode || size.width() > kMostPictureSide || size.height() > kMostPictureSide) return Picture{format, size};
    // Decoded whole but drawn small: a photo's decoder scales as it decodes, and a set of photos
    // is checked in the memory of a small picture.
    reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return Picture{format, size};
}

std::optional<double> wavSeconds(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return std::nullopt;
    std::optional<std::uint32_t> byteRate;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const std::uint32_t length = u32(bytes, at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = bytes.size() - body;
        if (id == "fmt ") {
            if (length < 16 || available < 16) return std::nullopt;
            const std::uint16_t encoding = u16(bytes, body);
            const std::uint16_t channels = u16(bytes, body + 2);
            const std::uint32_t rate = u32(bytes, body + 4);
            const std::uint32_t perSecond = u32(bytes, body + 8);
            const std::uint16_t block = u16(bytes, body + 12);
            const std::uint16_t bits = u16(bytes, body + 14);
            const bool pcm = encoding == 1 || encoding == 3 || encoding == 0xFFFE;
            const bool sane = channels >= 1 && channels <= 2 && rate >= 8000 && rate <= 192000 &&
                              (bits == 8 || bits == 16 || bits == 24 || bits == 32) && block == channels * bits / 8 &&
                              perSecond == rate * block;
            if (!pcm || !sane) return std::nullopt;
            byteRate = perSecond;
        } else if (id == "data") {
            if (!byteRate) return std::nullopt;
            // A header may say more than the file holds (or 0xFFFFFFFF, a stream's): the samples
            // there are what counts.
            const qsizetype samples = std::min<qsizetype>(qsizetype(length), available);
            return double(samples) / double(*byteRate);
        }
        if (length > std::uint32_t(available)) return std::nullopt;
        at = body + qsizetype(length) + (length & 1);
    }
    return std::nullopt;
}

}  // namespace sets
