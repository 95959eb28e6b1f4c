// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Google Benchmark: a word set of 60 words read whole from its bytes, as the thread that reads sets
// will read one, with photographs or drawings; a set of mixed pictures and sounds made ready to
// play, as after it is chosen; and the questions of a game made from it.
#include "benchset.h"
#include "game/playableset.h"
#include "game/setgame.h"
#include "setfixtures.h"
#include "sets/setpicture.h"
#include "sets/setquestions.h"
#include "sets/setreader.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A picture with some detail in it, so that it compresses as a photograph or a drawing would.
QImage busyPicture(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 6 % 360, 120, 230));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 37 + i * 23) % 360, 200, 200));
        painter.drawEllipse(QPoint((i * 97 + seed * 13) % size.width(), (i * 61 + seed * 7) % size.height()),
                            size.width() / 10, size.height() / 12);
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

// 60 words, each with its picture (a 1600×1200 JPEG, or an 800×600 PNG) and 1.5 s of sound.
QByteArray sixtyWords(const char *format, QSize size)
{
    QStringList words;
    for (int i = 0; i < 60; ++i) words.append(QStringLiteral("word") + QChar(u'a' + i % 26) + QChar(u'a' + i / 26));
    QJsonObject d = fixtures::description(words);
    QJsonArray list;
    std::vector<fixtures::Entry> entries;
    for (int i = 0; i < words.size(); ++i) {
        const QString picture = QStringLiteral("pictures/%1.%2").arg(words[i], QString::fromLatin1(format));
        const QString sound = QStringLiteral("sounds/%1.wav").arg(words[i]);
        list.append(QJsonObject{{"word", words[i]}, {"picture", picture}, {"sound", sound}});
        entries.push_back({picture, encoded(busyPicture(size, i), format), false});
        entries.push_back({sound, fixtures::wav(1.5)});
    }
    d["words"] = list;
    d["order"] = "shuffled";
    entries.insert(entries.begin(), {"set.json", fixtures::json(d)});
    return fixtures::zipOf(entries);
}

void readSixty(benchmark::State &state, const char *format, QSize size)
{
    const QByteArray file = sixtyWords(format, size);
    size_t words = 0;
    for (auto _ : state) {
        const sets::ReadSet read = sets::readSet(file, QStringLiteral("sixty.ondileta"));
        words = read.set ? read.set->words.size() : 0;
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = double(words);
    state.counters["MB"] = double(file.size()) / (1024.0 * 1024.0);
}

void ReadSixtyWordsOfPhotographs(benchmark::State &state) { readSixty(state, "jpg", {1600, 1200}); }
void ReadSixtyWordsOfDrawings(benchmark::State &state) { readSixty(state, "png", {800, 600}); }

// The mixed set (benchset.h) as a file, as the game finds it on the disk.
QString mixedSetFile()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.ondileta"));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(benchset::mixedSet());
    }
    return path;
}

// From the file to the set ready to play, on the loading thread: read, each picture drawn at the
// window's pixels at scale 1, each sound resampled and levelled, each name measured.
void PrepareSixtyMixedWords(benchmark::State &state)
{
    const QString path = mixedSetFile();
    const game::Level level = game::namesLevel();
    const QSize pixels = game::setPicturePixels(state.range(0) / 100.0);
    size_t words = 0;
    for (auto _ : state) {
        const game::PlayableSet ready = game::prepareSet(path, pixels, level.loudness, level.peak, game::nameFits);
        words = ready.words.size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = double(words);
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

// Its first step alone: the file read and checked whole, as the finder reads it too.
void ReadSixtyMixedWords(benchmark::State &state)
{
    const QString path = mixedSetFile();
    for (auto _ : state) benchmark::DoNotOptimize(sets::readSetFile(path));
}

// Its other parts, from the set as read: the pictures drawn, and the sounds decoded and levelled.
void DrawSixtyMixedPictures(benchmark::State &state)
{
    const sets::ReadSet read = sets::readSetFile(mixedSetFile());
    const QSize pixels = game::setPicturePixels(1.0);
    for (auto _ : state)
        for (const sets::Word &word : read.set->words) benchmark::DoNotOptimize(sets::drawPicture(word, pixels));
}

void LevelSixtySounds(benchmark::State &state)
{
    const sets::ReadSet read = sets::readSetFile(mixedSetFile());
    const game::Level level = game::namesLevel();
    for (auto _ : state)
        for (const sets::Word &word : read.set->words)
            benchmark::DoNotOptimize(sound::levelled(sound::resampled(*sound::decodeWav(word.sound), sound::kGameRate),
                                                     level.loudness, level.peak));
}

void QuestionsOfSixtyWords(benchmark::State &state)
{
    sets::WordSet set;
    set.order = sets::Order::Shuffled;
    for (int i = 0; i < 60; ++i) set.words.push_back(sets::Word{QStringLiteral("word%1").arg(i)});
    QRandomGenerator random(1);
    for (auto _ : state) benchmark::DoNotOptimize(sets::setQuestions(set, random));
}

BENCHMARK(ReadSixtyWordsOfPhotographs)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSixtyWordsOfDrawings)->Unit(benchmark::kMillisecond);
BENCHMARK(PrepareSixtyMixedWords)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSixtyMixedWords)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSixtyMixedPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelSixtySounds)->Unit(benchmark::kMillisecond);
BENCHMARK(QuestionsOfSixtyWords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the image readers' plugins and the fonts, as the game has them
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
