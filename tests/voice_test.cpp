// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The voice tool: the redrawing of the voice's clipped tops, and soundgen run on spoken words that
// came out silent, which it must name rather than fail later on another clip.
#include "printers.h"
#include "shaping.h"
#include "wavfile.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace {

constexpr int kRate = 32000;

// A sine 1.3 times full scale, its tops and troughs flattened at full scale as the voice's are.
Sound clippedSine(int periods, int samplesPerPeriod = 160)
{
    Sound sound{kRate, {}};
    for (int i = 0; i < periods * samplesPerPeriod; ++i)
        sound.samples.push_back(
            std::clamp(float(1.3 * std::sin(2 * std::numbers::pi * i / samplesPerPeriod)), -1.0f, 1.0f));
    return sound;
}

float peakOf(const Sound &sound, size_t from, size_t to)
{
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(sound.samples[i]));
    return peak;
}

TEST(Declipping, AClippedTopIsDrawnAgainNearItsOwnHeight)
{
    const Sound redrawn = declipped(clippedSine(4));
    EXPECT_GT(peakOf(redrawn, 0, redrawn.samples.size()), 1.2f);
    EXPECT_LT(peakOf(redrawn, 0, redrawn.samples.size()), 1.4f);
}

// A flattened top that turns straight into a flattened trough, as a burst of the voice can: the
// tops after it are redrawn all the same, exactly as without it.
TEST(Declipping, ATopFlippingStraightToATroughLeavesTheLaterTopsRedrawn)
{
    const Sound plain = clippedSine(4);
    Sound flipped = plain;
    size_t top = 0;
    while (plain.samples[top] < 1.0f) ++top;  // the first top's flat run
    size_t end = top;
    while (plain.samples[end] >= 1.0f) ++end;
    for (size_t i = (top + end) / 2; i < end + 4; ++i) flipped.samples[i] = -1.0f;

    const Sound a = declipped(plain), b = declipped(flipped);
    const size_t later = 160;  // from the second period on
    EXPECT_GT(peakOf(b, later, b.samples.size()), 1.2f);
    for (size_t i = later; i < a.samples.size(); ++i) ASSERT_EQ(a.samples[i], b.samples[i]) << "sample " << i;
    // The flip itself keeps its sides: a top no lower than full scale, a trough no higher.
    for (size_t i = top; i < (top + end) / 2; ++i) EXPECT_GE(b.samples[i], 32766.0f / 32768.0f) << i;
    for (size_t i = (top + end) / 2; i < end + 4; ++i) EXPECT_LE(b.samples[i], -32766.0f / 32768.0f) << i;
}

// Raw words as the speech synthesiser leaves them, and soundgen make run on them.
class SpokenWords : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString raw() const { return dir.filePath("raw"); }

    // The words the build had spoken, the game's names in the order of its question table.
    static QStringList spokenInTheBuild()
    {
        QFile list(QDir(ONDILETA_SPOKEN_DIR).filePath("words.txt"));
        EXPECT_TRUE(list.open(QIODevice::ReadOnly)) << list.fileName().toStdString();
        return QString::fromLatin1(list.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // A word as the voice really spoke it in the build: the nth of its list.
    QString spoken(int n)
    {
        const QStringList all = spokenInTheBuild();
        if (n >= all.size()) {
            ADD_FAILURE() << "the build spoke " << all.size() << " words";
            return {};
        }
        const QString word = all[n];
        QDir().mkpath(raw());
        const QString name = word.toLower() + ".wav";
        EXPECT_TRUE(QFile::copy(QDir(ONDILETA_SPOKEN_DIR).filePath(name), QDir(raw()).filePath(name)))
            << word.toStdString();
        words << word;
        return word;
    }

    // A word that came out as half a second of the given samples.
    void written(const char *word, float (*sample)(std::minstd_rand &))
    {
        QDir().mkpath(raw());
        std::minstd_rand random(7);
        Sound sound{kRate, std::vector<float>(kRate / 2)};
        for (float &s : sound.samples) s = sample(random);
        ASSERT_TRUE(writeWav(QDir(raw()).filePath(QString::fromLatin1(word).toLower() + ".wav"), sound));
        words << word;
    }

    int make()
    {
        QFile list(dir.filePath("words.txt"));
        EXPECT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(words.join('\n').toLatin1() + '\n');
        list.close();
        QProcess tool;
        tool.start(ONDILETA_SOUNDGEN, {"make", list.fileName(), raw(), dir.filePath("out")});
        EXPECT_TRUE(tool.waitForFinished(60000));
        errors = QString::fromLocal8Bit(tool.readAllStandardError());
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        return tool.exitCode();
    }

    QTemporaryDir dir;
    QStringList words;
    QString errors;
};

float silence(std::minstd_rand &) { return 0.0f; }
// The least the 16-bit file can hold: one step up or down, at random.
float hiss(std::minstd_rand &random) { return float(int(random() % 3) - 1) / 32768.0f; }

TEST_F(SpokenWords, RealWordsAreMade)
{
    spoken(0);
    const QString second = spoken(2);
    ASSERT_EQ(make(), 0) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("out/words/" + second.toLower() + ".wav")));
    EXPECT_TRUE(QFile::exists(dir.filePath("out/chime.wav")));
}

TEST_F(SpokenWords, ASilentWordIsNamed)
{
    const struct {
        const char *what;
        std::vector<int> before;  // real words ahead of the silent one, by their place in the build's list
        float (*sample)(std::minstd_rand &);
    } cases[] = {
        {"the only word, silent", {}, silence},
        {"silent among spoken words", {0, 3}, silence},
        {"a hiss among spoken words", {0}, hiss},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        words.clear();
        QDir(raw()).removeRecursively();
        for (int n : c.before) spoken(n);
        written("Fish", c.sample);
        ASSERT_EQ(make(), 1) << errors.toStdString();
        EXPECT_EQ(errors.toStdString(), QString("soundgen: the spoken word \"Fish\" in %1 is silent\n")
                                            .arg(QDir(raw()).filePath("fish.wav"))
                                            .toStdString());
    }
}

}  // namespace
