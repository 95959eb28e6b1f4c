// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The icon container: an ICONDIR, its entries, and a bottom-up DIB with its AND mask or PNG images.
#include "icowriter.h"
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <stdexcept>

// Both writers put a little-endian icon directory at the front of the file and the image data
// behind it. One lays out a single palette picture by hand as header, colour table, colour rows
// and mask rows, with the sizes worked out beforehand because the directory states them first. The
// other encodes each picture to PNG in memory, then writes entries whose offsets follow from the
// encoded lengths. Size checks come before the file is opened, so a picture that does not fit
// leaves an existing file untouched. Failures are thrown as std::runtime_error.
void writeIco(const QString &path, const IndexedImage &image, int bitsPerPixel)
{
    const int colours = 1 << bitsPerPixel;
    if (static_cast<int>(image.palette.size()) > colours || image.width > 256 || image.height > 256)
        throw std::runtime_error("icon does not fit: " + path.toStdString());
    // Rows are padded to whole 4-byte units: 17 pixels at 4 bits are 68 bits, which take 12 bytes
    // here and 4 in the mask.
    const int xorStride = ((image.width * bitsPerPixel + 31) / 32) * 4;
    const int andStride = ((image.width + 31) / 32) * 4;
    const quint32 dibSize = 40 + colours * 4 + (xorStride + andStride) * image.height;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);  // reserved, type icon, one image
    // A side of 256 wraps to 0, which the format reads as 256. The data starts at byte 22, after
    // the 6-byte header and one 16-byte entry.
    out << quint8(image.width & 0xFF) << quint8(image.height & 0xFF) << quint8(colours < 256 ? colours : 0) << quint8(0)
        << quint16(1) << quint16(bitsPerPixel) << dibSize << quint32(6 + 16);
    // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
    out << quint32(40) << qint32(image.width) << qint32(image.height * 2) << quint16(1) << quint16(bitsPerPixel)
        << quint32(0) << quint32((xorStride + andStride) * image.height) << qint32(0) << qint32(0) << quint32(colours)
        << quint32(0);
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < static_cast<int>(image.palette.size()) && i != image.transparent ? image.palette[i] : 0;
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    auto index = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
    for (int y = image.height - 1; y >= 0; --y) {
        QByteArray row(xorStride, '\0');
        for (int x = 0; x < image.width; ++x) {
            const int i = index(x, y);  // the transparent entry is black, as the mask wants
            // At 4 bits the left pixel of a pair takes the high half: indices 3 and 10 give 0x3A.
            if (bitsPerPixel == 8) row[x] = static_cast<char>(i);
            else row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? i : i << 4));
        }
        // Raw writing matters: streaming the QByteArray with << would put a length before each
        // row.
        out.writeRawData(row.constData(), row.size());
    }
    for (int y = image.height - 1; y >= 0; --y) {
        // The leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1.
        QByteArray row(andStride, '\0');
        for (int x = 0; x < image.width; ++x)
            if (index(x, y) == image.transparent) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.writeRawData(row.constData(), row.size());
    }
    if (out.status() != QDataStream::Ok) throw std::runtime_error("cannot write " + path.toStdString());
}

void writePngIco(const QString &path, const std::vector<QImage> &images)
{
    std::vector<QByteArray> pngs;
    for (const QImage &image : images) {
        if (image.width() > 256 || image.height() > 256)
            throw std::runtime_error("icon does not fit: " + path.toStdString());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            throw std::runtime_error("cannot encode " + path.toStdString());
        pngs.push_back(png);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    // The first image follows the whole directory: with three images it starts at 6 + 48 = 54.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0; PNG images carry their own palette, so no colour count.
        out << quint8(images[i].width() & 0xFF) << quint8(images[i].height() & 0xFF) << quint8(0) << quint8(0)
            << quint16(1) << quint16(32) << quint32(pngs[i].size()) << offset;
        offset += quint32(pngs[i].size());
    }
    // The order must match the entries, whose offsets were summed in it.
    for (const QByteArray &png : pngs) out.writeRawData(png.constData(), png.size());
    if (out.status() != QDataStream::Ok) throw std::runtime_error("cannot write " + path.toStdString());
}
