// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word sets the build packs and the game ships: read whole by the game's own reader, their
// set.json taken by the schema, their pictures of the colour they name, their words as loud as
// the animals' names, and the same bytes each time they are packed.
#include "printers.h"
#include "loudness.h"
#include "schemacheck.h"
#include "sets/setreader.h"
#include "wavfile.h"
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kColours = QStringLiteral(ONDILETA_COLOURS_SET);

// What a child would call a colour, from its hue, saturation and value alone: the bands are the
// colour names' own, not the pictures' paints, so that a picture painted the wrong colour is named
// by what it shows.
QString colourName(const QColor &c)
{
    const double h = c.hsvHueF() * 360, s = c.hsvSaturationF(), v = c.valueF();
    if (v < 0.25) return QStringLiteral("black");
    if (s < 0.12) return v > 0.85 ? QStringLiteral("white") : QStringLiteral("grey");
    if (s < 0.25) return QStringLiteral("other");
    if ((h >= 15 && h < 45) && v < 0.65) return QStringLiteral("brown");
    if ((h >= 330 || h < 15) && s < 0.6 && v > 0.8) return QStringLiteral("pink");
    if (h >= 345 || h < 15) return QStringLiteral("red");
    if (h < 40) return QStringLiteral("orange");
    if (h < 70) return QStringLiteral("yellow");
    if (h >= 80 && h < 160) return QStringLiteral("green");
    if (h >= 190 && h < 250) return QStringLiteral("blue");
    if (h >= 255 && h < 300) return QStringLiteral("purple");
    if (h >= 300) return QStringLiteral("pink");
    return QStringLiteral("other");
}

// The picture drawn small, as on a small screen, and each opaque pixel named.
std::map<QString, int> colourCounts(const QByteArray &svg)
{
    QSvgRenderer renderer(svg);
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    std::map<QString, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alphaF() > 0.9) ++counts[colourName(c)];
        }
    return counts;
}

TEST(ShippedSetTest, TheColoursAreReadWholeWithEveryPictureAndSound)
{
    const sets::ReadSet read = sets::readSetFile(kColours);
    ASSERT_TRUE(read.set) << read.lines().join('\n').toStdString();
    EXPECT_TRUE(read.lines().isEmpty()) << read.lines().join('\n').toStdString();
    const sets::WordSet &set = *read.set;
    EXPECT_EQ(set.title, QStringLiteral("Los colores"));
    EXPECT_EQ(set.language, QStringLiteral("en"));
    EXPECT_EQ(set.id, QUuid(QStringLiteral("3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4")));  // the record names it by this
    EXPECT_EQ(set.author, QStringLiteral("The Ondileta developers"));
    EXPECT_EQ(set.licence, QStringLiteral("GPL-3.0-or-later"));
    EXPECT_GE(set.words.size(), 8u);
    EXPECT_LE(set.words.size(), 12u);
    for (const sets::Word &word : set.words) {
        SCOPED_TRACE(word.written.toStdString());
        EXPECT_EQ(word.pictureFormat, "svg");
        EXPECT_FALSE(word.sound.isEmpty());
    }
}

TEST(ShippedSetTest, TheColoursDescriptionIsTakenByTheSchema)
{
    const sets::ReadSet read = sets::readSetFile(kColours);
    ASSERT_TRUE(read.set);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("good-colours.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(read.set->fields).toJson());
    file.close();
    const SchemaCheck checked = checkSchema(dir.path());
    if (checked.status == 77) GTEST_SKIP() << checked.output.toStdString();
    EXPECT_EQ(checked.status, 0) << checked.output.toStdString();
}

// Each picture's commonest colour, the outline and the face aside, is the one its word names, and
// covers most of the picture.
TEST(ShippedSetTest, EachColoursPictureIsMostlyItsWordsColour)
{
    const sets::ReadSet read = sets::readSetFile(kColours);
    ASSERT_TRUE(read.set);
    for (const sets::Word &word : read.set->words) {
        SCOPED_TRACE(word.written.toStdString());
        std::map<QString, int> counts = colourCounts(word.picture);
        int opaque = 0;
        for (const auto &[name, count] : counts) opaque += count;
        const int outline = counts[QStringLiteral("black")];
        counts.erase(QStringLiteral("black"));
        const auto commonest =
            std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; });
        ASSERT_NE(commonest, counts.end());
        EXPECT_EQ(commonest->first, word.written);
        EXPECT_GT(commonest->second, (opaque - outline) * 6 / 10) << commonest->second << " of " << opaque - outline;
    }
}

// The words at the loudness the animals' names were given, as the voice tool measures both.
TEST(ShippedSetTest, TheColoursAreSaidAsLoudAsTheAnimals)
{
    QFile levels(QStringLiteral(ONDILETA_SOUND_LEVELS));
    ASSERT_TRUE(levels.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<double> animals;
    for (const QString &line : QString::fromUtf8(levels.readAll()).split(u'\n'))
        if (line.startsWith(u"words/")) animals.push_back(line.split(u'\t').value(2).toDouble());
    ASSERT_FALSE(animals.empty());
    const sets::ReadSet read = sets::readSetFile(kColours);
    ASSERT_TRUE(read.set);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const sets::Word &word : read.set->words) {
        SCOPED_TRACE(word.written.toStdString());
        const QString path = dir.filePath(word.written + QStringLiteral(".wav"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(word.sound);
        file.close();
        const Sound sound = readWav(path);
        ASSERT_FALSE(sound.samples.empty());
        EXPECT_NEAR(gatedLoudness(sound), animals.front(), 0.2);
        EXPECT_LT(peakDb(sound), -0.9);
        EXPECT_LT(sound.seconds(), 2.0);
    }
}

// Packed again, in another time zone, the set is the same file, byte for byte.
TEST(ShippedSetTest, TheColoursArePackedToTheSameBytesEachTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString again = dir.filePath(QStringLiteral("colours.ondileta"));
    QProcess setpack;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Pacific/Kiritimati"));
    setpack.setProcessEnvironment(environment);
    setpack.start(QStringLiteral(ONDILETA_SETPACK),
                  {again, QStringLiteral(ONDILETA_COLOURS_SOURCE "/set.json"), QStringLiteral(ONDILETA_COLOURS_SOURCE),
                   QStringLiteral(ONDILETA_COLOURS_BUILT)});
    ASSERT_TRUE(setpack.waitForFinished(60000));
    ASSERT_EQ(setpack.exitCode(), 0) << setpack.readAllStandardError().toStdString();
    QFile built(kColours), packed(again);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(built.readAll() == packed.readAll());
}

}  // namespace
