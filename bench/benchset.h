// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's word set of 60 words as the benchmarks play it: drawings in SVG, photographs as
// 1600×1200 JPEGs, PNGs, and a spoken-length sound of 1 to 2 s at 44.1 kHz for each word.
#pragma once
#include "setfixtures.h"
#include <QRandomGenerator>
#include <QUuid>
#include <cmath>

namespace benchset {

// Built on the first call and kept for the whole run, so callers share one list by reference.
// mixedSet() uses the words as file names under pictures/ and sounds/, so they must stay distinct
// and free of characters a path cannot hold.
inline const QStringList &sixtyWords()
{
    static const QStringList words = {
        "apple", "ball",   "boat",  "book",     "bread",  "bridge", "brush",  "cake",  "car",   "chair",
        "cloud", "clock",  "coat",  "cup",      "desk",   "door",   "drum",   "egg",   "flag",  "flower",
        "fork",  "garden", "glass", "hat",      "house",  "kite",   "key",    "lamp",  "leaf",  "lemon",
        "milk",  "moon",   "nest",  "orange",   "pencil", "piano",  "pizza",  "plane", "plate", "rain",
        "ring",  "river",  "road",  "rock",     "shoe",   "sock",   "spoon",  "star",  "sun",   "table",
        "tree",  "train",  "truck", "umbrella", "van",    "watch",  "window", "boot",  "bell",  "box"};
    return words;
}

// A photograph's worth of detail: a sky's gradient, shapes, and grain that JPEG cannot drop.
inline QImage photograph(QSize size, int seed)
{
    // RGB32 keeps each pixel in one 32-bit QRgb, which the cast of scanLine() further down depends
    // on.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    // The remainder keeps the hue in the 0 to 359 that fromHsv accepts: seed 30 gives 510 % 360 =
    // 150, and the lower colour lies 120 degrees further on.
    sky.setColorAt(0, QColor::fromHsv(seed * 17 % 360, 90, 240));
    sky.setColorAt(1, QColor::fromHsv((seed * 17 + 120) % 360, 160, 120));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 37 + i * 23) % 360, 180, 200));
        painter.drawEllipse(QPoint((i * 97 + seed * 13) % size.width(), (i * 61 + seed * 7) % size.height()),
                            size.width() / 9, size.height() / 11);
    }
    painter.end();
    // Seeded from the picture's own seed, so the same seed gives the same grain at every run.
    QRandomGenerator grain(quint32(seed + 1));
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // One step from -12 to 12 is shared by the three channels, so the grain changes a
            // pixel's brightness more than its hue.
            const int d = int(grain.bounded(25)) - 12;
            const QRgb p = line[x];
            // qRgb keeps only the low eight bits of each channel, so without the clamp 250 + 12 =
            // 262 would wrap round to 6.
            line[x] = qRgb(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255),
                           std::clamp(qBlue(p) + d, 0, 255));
        }
    }
    return image;
}

// A drawing as a teacher's drawing program saves it: flat colours and outlines.
inline QImage drawing(QSize size, int seed)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage's pixels are uninitialised, so the ground has to be cleared before anything is
    // drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 6));
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 41 + i * 29) % 360, 200, 230));
        // Corners fall in the upper left quarter, so shapes stay inside: at 800×600 the furthest
        // right edge is 399 + 266 = 665.
        painter.drawRoundedRect((i * 67 + seed * 11) % (size.width() / 2), (i * 43 + seed * 5) % (size.height() / 2),
                                size.width() / 3, size.height() / 4, 30, 30);
    }
    return image;
}

// The same seed gives the same text. Shapes are placed by remainders of i and seed: with seed 0,
// shape 1 starts at 53, 137 with hue 19.
inline QString svgDrawing(int seed)
{
    QString shapes;
    for (int i = 0; i < 30; ++i)
        shapes += QStringLiteral(
                      "<path d=\"M%1 %2 q 60 -80 120 0 t 120 0 l -40 90 z\" fill=\"hsl(%3,70%,60%)\" "
                      "stroke=\"#222\" stroke-width=\"5\"/>")
                      .arg((i * 53 + seed * 7) % 500)
                      .arg(100 + (i * 37 + seed) % 300)
                      .arg((seed * 31 + i * 19) % 360);
    // The shapes go in with a single arg() call, so the percent signs in their hsl() colours are
    // not taken for place markers.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\" "
               "viewBox=\"0 0 800 600\"><rect width=\"800\" height=\"600\" fill=\"#fff8e0\"/>%1"
               "<circle cx=\"400\" cy=\"300\" r=\"120\" fill=\"none\" stroke=\"#333\" stroke-width=\"8\"/>"
               "</svg>")
        .arg(shapes);
}

// The format must be named, as a buffer has no file suffix to tell it from. The 85 sets a JPEG's
// quality; PNG loses nothing at any setting.
inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

// A word spoken: mono 16-bit at 44.1 kHz, a voice's pitch rising and falling, as loud as speech.
inline QByteArray spoken(double seconds, int seed)
{
    const std::uint32_t rate = 44100;
    const auto count = std::uint32_t(seconds * rate);
    QByteArray out = fixtures::wav(0);
    // Left uninitialised because the loop writes both bytes of every sample.
    QByteArray samples(qsizetype(count) * 2, Qt::Uninitialized);
    const double pitch = 140 + seed % 7 * 15;
    for (std::uint32_t n = 0; n < count; ++n) {
        const double t = double(n) / rate;
        // Half a sine over the whole length: silent at both ends and loudest in the middle. It
        // divides by seconds, which must be above zero.
        const double envelope = std::sin(M_PI * t / seconds);
        const double f = pitch * (1 + 0.1 * std::sin(2 * M_PI * 3 * t));
        const double v = envelope * (0.5 * std::sin(2 * M_PI * f * t) + 0.2 * std::sin(2 * M_PI * 3 * f * t));
        // The two sines sum to at most 0.7, so the peak stays within 14000, well inside 16 bits.
        qToLittleEndian<std::int16_t>(std::int16_t(v * 20000), samples.data() + 2 * n);
    }
    char *p = out.data();
    qToLittleEndian<std::uint32_t>(rate, p + 24);
    qToLittleEndian<std::uint32_t>(rate * 2, p + 28);
    // The sizes are patched in by hand because the header was made for no sound: 1.5 s is 66150
    // samples, so 132300 bytes of data and 36 more here.
    qToLittleEndian<std::uint32_t>(36 + count * 2, p + 4);
    qToLittleEndian<std::uint32_t>(count * 2, p + 40);
    return out + samples;
}

// The set's file: 60 words, a third each SVG, 1600×1200 JPEG and 800×600 PNG, each with its
// sound. `number` makes another set (its own id, title and pictures).
inline QByteArray mixedSet(int number = 0)
{
    const QStringList &words = sixtyWords();
    QJsonArray list;
    std::vector<fixtures::Entry> entries;
    for (int i = 0; i < words.size(); ++i) {
        // A step of 61 is more than the 60 words, so two sets share no seed: set 0 uses 0 to 59,
        // set 1 uses 61 to 120.
        const int seed = i + 61 * number;
        static const char *const formats[] = {"svg", "jpg", "png"};
        const char *format = formats[i % 3];
        const QString picture = QStringLiteral("pictures/%1.%2").arg(words[i], QString::fromLatin1(format));
        const QString sound = QStringLiteral("sounds/%1.wav").arg(words[i]);
        list.append(QJsonObject{{"word", words[i]}, {"picture", picture}, {"sound", sound}});
        QByteArray bytes = i % 3 == 0   ? svgDrawing(seed).toUtf8()
                           : i % 3 == 1 ? encoded(photograph({1600, 1200}, seed), "JPEG")
                                        : encoded(drawing({800, 600}, seed), "PNG");
        // A JPEG is stored, as a zip tool leaves what does not shrink.
        entries.push_back({picture, bytes, i % 3 != 1});
        // Lengths go round 1, 1.25, 1.5, 1.75 and 2 s.
        entries.push_back({sound, spoken(1.0 + (i % 5) * 0.25, seed)});
    }
    QJsonObject d{
        {"format", "1.0"},
        {"id", QUuid::createUuidV5(QUuid(fixtures::kId), QString::number(number)).toString(QUuid::WithoutBraces)},
        {"title", QStringLiteral("Mis cosas %1").arg(number + 1)},
        {"language", "en"},
        {"order", "shuffled"},
        {"words", list}};
    // Written after the loop, once the word list is complete, but placed first in the archive.
    entries.insert(entries.begin(), {"set.json", fixtures::json(d)});
    return fixtures::zipOf(entries);
}

}  // namespace benchset
