// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording made a word's sound: the word cut from the silence about it and levelled, and a
// recording with no word in it told by its own line.
#include "printers.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include "wordmaker/recording.h"
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// A made-up recording: stretches of a spoken-like tone (a vowel's few harmonics, rising and falling)
// and of the room's hiss, each at its own peak.
class Made {
public:
    explicit Made(int rate) : clip_{rate, {}} {}
    Made &hiss(double seconds, double peakDb)
    {
        std::uniform_real_distribution<double> noise(-1, 1);
        const double amplitude = std::pow(10.0, peakDb / 20);
        for (int i = 0; i < samples(seconds); ++i) push(amplitude * noise(random_));
        return *this;
    }
    Made &word(double seconds, double peakDb, double hissDb = -200)
    {
        const double amplitude = std::pow(10.0, peakDb / 20) / 1.75;
        std::uniform_real_distribution<double> noise(-1, 1);
        const int n = samples(seconds);
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / clip_.rate;
            const double shape = std::sin(M_PI * i / n);
            const double f = 180;
            push(amplitude * shape *
                     (std::sin(2 * M_PI * f * t) + 0.5 * std::sin(2 * M_PI * 2 * f * t) +
                      0.25 * std::sin(2 * M_PI * 3 * f * t)) +
                 std::pow(10.0, hissDb / 20) * noise(random_));
        }
        return *this;
    }
    const sound::Clip &clip() const { return clip_; }

private:
    int samples(double seconds) const { return int(std::lround(seconds * clip_.rate)); }
    void push(double s) { clip_.samples.push_back(std::int16_t(std::clamp(std::lround(s * 32767), -32768L, 32767L))); }
    sound::Clip clip_;
    std::mt19937 random_{7};
};

const wordmaker::SoundLevel kLevel{-20, -1};

// A word with silence or a room's hiss about it, at the rates microphones give and at a teacher's
// loudness or far quieter: the word, a tenth of a second either side, at the level asked.
TEST(Recording, TheWordIsCutFromTheSilenceAndLevelled)
{
    struct Case {
        const char *what;
        int rate;
        double before, wordSeconds, after, peakDb, hissDb;
    };
    for (const Case &c : {Case{"silence about it", 48000, 1.0, 0.6, 1.5, -6, -200},
                          Case{"a room's hiss", 44100, 0.8, 0.5, 0.4, -12, -55},
                          Case{"spoken far from it", 16000, 1.2, 0.4, 1.2, -32, -70},
                          Case{"at once and to the end", 48000, 0.0, 0.8, 0.0, -3, -200}}) {
        SCOPED_TRACE(c.what);
        Made made(c.rate);
        made.hiss(c.before, c.hissDb).word(c.wordSeconds, c.peakDb, c.hissDb).hiss(c.after, c.hissDb);
        const wordmaker::DecodedSound word = wordmaker::recordedWord(made.clip(), kLevel);
        ASSERT_TRUE(word.clip) << word.why.toStdString();
        EXPECT_TRUE(word.why.isEmpty());
        EXPECT_EQ(word.clip->rate, sound::kGameRate);
        const double seconds = double(word.clip->samples.size()) / word.clip->rate;
        // The word's rising and falling ends are softer than its middle: some of them may go.
        EXPECT_GT(seconds, c.wordSeconds * 0.7);
        EXPECT_LT(seconds, c.wordSeconds + 2 * 0.1 + 0.03);
        EXPECT_NEAR(sound::gatedLoudness(*word.clip), kLevel.loudness, 0.5);
        EXPECT_LE(sound::peakDb(*word.clip), kLevel.ceiling + 0.1);
        EXPECT_LE(std::abs(word.clip->samples.front()), 64) << "starts at silence, with no click";
        EXPECT_LE(std::abs(word.clip->samples.back()), 64);
    }
}

// Recordings with no word in them, each with the line that says what is wrong, and no clip.
TEST(Recording, ARecordingWithNoWordIsRefusedWithItsLine)
{
    const QString none = wordmaker::recordedWord({48000, {}}, kLevel).why;
    const QString silent = wordmaker::recordedWord(Made(48000).hiss(2, -200).clip(), kLevel).why;
    const QString quiet = wordmaker::recordedWord(Made(48000).hiss(2, -30).clip(), kLevel).why;
    const QString shortOne =
        wordmaker::recordedWord(Made(48000).hiss(1, -200).word(0.05, -6).hiss(1, -200).clip(), kLevel).why;
    struct Case {
        const char *what;
        sound::Clip recording;
        QString line;
    };
    const Case cases[] = {
        {"no samples at all", {16000, {}}, none},
        {"a muted microphone's zeros", Made(48000).hiss(3, -200).clip(), silent},
        {"a microphone turned down to nothing", Made(44100).hiss(1, -60).word(0.5, -55).hiss(1, -60).clip(), silent},
        {"only the room's hiss", Made(48000).hiss(2, -30).clip(), quiet},
        {"a word lost in the hiss", Made(48000).hiss(1, -20).word(0.5, -22, -20).hiss(1, -20).clip(), quiet},
        {"a click", Made(48000).hiss(1, -200).word(0.05, -6).hiss(1, -200).clip(), shortOne},
    };
    EXPECT_EQ(QSet<QString>({none, silent, quiet, shortOne}).size(), 4) << "each its own line";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const wordmaker::DecodedSound word = wordmaker::recordedWord(c.recording, kLevel);
        EXPECT_FALSE(word.clip);
        EXPECT_FALSE(word.why.isEmpty());
        EXPECT_EQ(word.why, c.line);
    }
}

TEST(Recording, TheMeterReadsTheLoudestSample)
{
    const std::vector<std::int16_t> samples = {0, 120, -32768, 5};
    EXPECT_DOUBLE_EQ(wordmaker::peakOf(samples), 1.0);
    const std::vector<std::int16_t> half = {0, 16384, -8000};
    EXPECT_NEAR(wordmaker::peakOf(half), 0.5, 0.001);
    EXPECT_EQ(wordmaker::peakOf({}), 0.0);
}

}  // namespace
