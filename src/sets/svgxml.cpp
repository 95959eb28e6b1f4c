// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An SVG sized from its root element by Qt Core's XML reader, on Windows, where the game is built
// without Qt Svg: the width, the height and the viewBox taken as Qt Svg's renderer takes them.
#include "sets/limits.h"
#include "sets/svgsize.h"
#include <QList>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <zlib.h>

namespace sets {

namespace {
// An .svgz's contents, no more than a picture may hold; nothing for a gzip cut short or damaged.
std::optional<QByteArray> gunzip(const QByteArray &bytes)
{
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::nullopt;  // 16: a gzip's header
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    QByteArray out;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(chunk.data());
        z.avail_out = uInt(chunk.size());
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk.constData(), chunk.size() - qsizetype(z.avail_out));
        if (out.size() > kMostPictureBytes) status = Z_MEM_ERROR;
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

struct Length {
    double pixels = 0;
    bool percent = false;
};

// A width or a height: a number in user units, px, pt, pc, mm, cm or in, or a percentage. As Qt
// Svg sizes a document, points and picas count as user units and the others are converted. Plain
// string work, no regular expression: a set is read on the finder's threads (setdescription.cpp
// says why that matters on Windows).
std::optional<Length> length(QStringView text)
{
    static const std::array<std::pair<QLatin1String, double>, 7> kUnits{{{QLatin1String("px"), 1},
                                                                         {QLatin1String("pt"), 1},
                                                                         {QLatin1String("pc"), 1},
                                                                         {QLatin1String("mm"), 3.543307},
                                                                         {QLatin1String("cm"), 35.43307},
                                                                         {QLatin1String("in"), 90},
                                                                         {QLatin1String("%"), 1}}};
    QStringView number = text.trimmed();
    double factor = 1;
    bool percent = false;
    for (const auto &[unit, times] : kUnits) {
        if (!number.endsWith(unit)) continue;
        number = number.chopped(unit.size()).trimmed();
        factor = times;
        percent = unit == QLatin1String("%");
        break;
    }
    // The number's own form: digits, a point, an exponent; never a name such as "inf".
    if (number.isEmpty() || !std::all_of(number.begin(), number.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E';
        }))
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return Length{value * factor, percent};
}

// The viewBox's width and height, where it has its four numbers.
std::optional<QSizeF> viewBox(QStringView text)
{
    QString spaced = text.toString();
    spaced.replace(u',', u' ');
    const QStringList numbers = spaced.simplified().split(u' ', Qt::SkipEmptyParts);
    if (numbers.size() != 4) return std::nullopt;
    bool wide = false, high = false;
    const QSizeF size(numbers[2].toDouble(&wide), numbers[3].toDouble(&high));
    if (!wide || !high) return std::nullopt;
    return size;
}
}  // namespace

std::optional<QSize> svgSizeFromXml(const QByteArray &bytes)
{
    std::optional<QByteArray> text = bytes;
    if (bytes.startsWith("\x1f\x8b")) text = gunzip(bytes);
    if (!text) return std::nullopt;
    QXmlStreamReader xml(*text);
    if (!xml.readNextStartElement() || xml.name() != u"svg") return std::nullopt;
    const QXmlStreamAttributes attributes = xml.attributes();
    const std::optional<Length> width = length(attributes.value(QLatin1String("width")));
    const std::optional<Length> height = length(attributes.value(QLatin1String("height")));
    const std::optional<QSizeF> box = viewBox(attributes.value(QLatin1String("viewBox")));
    // What does not parse whole is no picture, as for Qt Svg.
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) return std::nullopt;

    const int w = width ? int(width->pixels) : 0, h = height ? int(height->pixels) : 0;
    QSize size;
    if (w <= 0 || h <= 0) {
        // No size of its own: its viewBox's, or, without one, that of what it draws, which only
        // drawing it tells.
        if (!box) return std::nullopt;
        size = box->toSize();
    } else if (width->percent || height->percent) {
        if (!box) return std::nullopt;
        size = QSize(width->percent ? int(std::lround(0.01 * w * box->width())) : w,
                     height->percent ? int(std::lround(0.01 * h * box->height())) : h);
    } else {
        size = QSize(w, h);
    }
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

}  // namespace sets
