// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Word sets made by the tests themselves: zip archives written in memory with libzip, set.json
// as a teacher's tool would write it, and the pictures (an .svgz through zlib) and sounds they hold.
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace fixtures {

struct Entry {
    QString name;
    QByteArray bytes;
    bool deflate = true;
    bool link = false;
    std::int64_t claimedSize = -1;  // what its headers say it holds, where that is to be a lie
};

// The zip of the entries, made by libzip, with the sizes that are to lie written over its own.
inline QByteArray zipOf(const std::vector<Entry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t *archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open_from_source");
    for (const Entry &e : entries) {
        if (std::count_if(entries.begin(), entries.end(), [&](const Entry &o) { return o.name == e.name; }) > 1)
            throw std::logic_error("two entries of one name");
        zip_source_t *data = zip_source_buffer(archive, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error("zip_file_add");
        zip_set_file_compression(archive, zip_uint64_t(index), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        if (e.link) zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close");
    zip_source_open(out);
    zip_source_seek(out, 0, SEEK_END);
    QByteArray bytes(qsizetype(zip_source_tell(out)), Qt::Uninitialized);
    zip_source_seek(out, 0, SEEK_SET);
    zip_source_read(out, bytes.data(), zip_uint64_t(bytes.size()));
    zip_source_close(out);
    zip_source_free(out);

    // The uncompressed size in each entry's local header (offset 22) and central header (24).
    for (const Entry &e : entries) {
        if (e.claimedSize < 0) continue;
        const QByteArray name = e.name.toUtf8();
        for (const auto &[signature, sizeAt, nameAt] : {std::tuple{"PK\x03\x04", 22, 30}, {"PK\x01\x02", 24, 46}}) {
            for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1)) {
                if (bytes.mid(at + nameAt, name.size()) != name) continue;
                qToLittleEndian<std::uint32_t>(std::uint32_t(e.claimedSize), bytes.data() + at + sizeAt);
            }
        }
    }
    return bytes;
}

inline QByteArray png(QSize size = {64, 48}, QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray jpeg(QSize size = {80, 60})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

inline QByteArray svg(int width = 120, int height = 90)
{
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
               "<circle cx=\"40\" cy=\"40\" r=\"30\" fill=\"green\"/></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

// An .svgz: the SVG in a gzip, as a drawing program saves it.
inline QByteArray gzip(const QByteArray &bytes)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);  // 16: a gzip's header
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// A GIF of one pixel: header, screen of 1×1 with a two-colour table, one image, its LZW data.
inline QByteArray gif()
{
    static const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0,  0,
                                          0,   ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1,    0,    ';'};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

inline std::uint32_t crc32(const QByteArray &bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header says width × height, with no pixels behind it: what a reader sees first.
inline QByteArray pngClaiming(std::uint32_t width, std::uint32_t height)
{
    const auto chunk = [](const char *type, const QByteArray &data) {
        QByteArray out(4, '\0');
        qToBigEndian<std::uint32_t>(std::uint32_t(data.size()), out.data());
        const QByteArray body = QByteArray(type) + data;
        QByteArray crc(4, '\0');
        qToBigEndian<std::uint32_t>(crc32(body), crc.data());
        return out + body + crc;
    };
    QByteArray header(13, '\0');
    qToBigEndian<std::uint32_t>(width, header.data());
    qToBigEndian<std::uint32_t>(height, header.data() + 4);
    header[8] = 8;  // bits a sample
    header[9] = 2;  // RGB
    // A reader looks for the pixels' first chunk before it tells the size.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00", 4)) + chunk("IEND", {});
}

// A WAV of silence: mono 16-bit PCM at 8000 Hz.
inline QByteArray wav(double seconds)
{
    const std::uint32_t rate = 8000;
    const std::uint32_t data = std::uint32_t(seconds * rate) * 2;
    QByteArray out(44, '\0');
    char *p = out.data();
    std::memcpy(p, "RIFF", 4);
    qToLittleEndian<std::uint32_t>(36 + data, p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<std::uint32_t>(16, p + 16);
    qToLittleEndian<std::uint16_t>(1, p + 20);
    qToLittleEndian<std::uint16_t>(1, p + 22);
    qToLittleEndian<std::uint32_t>(rate, p + 24);
    qToLittleEndian<std::uint32_t>(rate * 2, p + 28);
    qToLittleEndian<std::uint16_t>(2, p + 32);
    qToLittleEndian<std::uint16_t>(16, p + 34);
    std::memcpy(p + 36, "data", 4);
    qToLittleEndian<std::uint32_t>(data, p + 40);
    return out + QByteArray(qsizetype(data), '\0');
}

inline const char *kId = "5f0c3a52-8f6e-4f4b-9d3e-2b7a1c9e4d10";

// set.json for the words, each with its picture "pictures/WORD.png".
inline QJsonObject description(const QStringList &words)
{
    QJsonArray list;
    for (const QString &w : words)
        list.append(QJsonObject{{"word", w}, {"picture", QStringLiteral("pictures/%1.png").arg(w)}});
    return QJsonObject{{"format", "1.0"}, {"id", kId}, {"title", "Los colores"}, {"language", "en"}, {"words", list}};
}

inline QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(); }

// The set of the description, with a picture (and a sound, where it names one) for each of its
// words but those named in `without`.
inline std::vector<Entry> entriesOf(const QJsonObject &description, const QStringList &without = {})
{
    std::vector<Entry> entries{{"set.json", json(description)}};
    for (const QJsonValue &w : description.value("words").toArray()) {
        const QString picture = w.toObject().value("picture").toString();
        if (!picture.isEmpty() && !without.contains(picture) &&
            !without.contains(w.toObject().value("word").toString()))
            entries.push_back({picture, png()});
        const QString sound = w.toObject().value("sound").toString();
        if (!sound.isEmpty()) entries.push_back({sound, wav(1)});
    }
    return entries;
}

}  // namespace fixtures
