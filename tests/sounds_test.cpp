// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded sound clips: a spoken clip for every name of the question table, each trimmed,
// unclipped and as loud as the others, and the chime, miss tone and tune softer than the words.
// Loudness is measured here on its own (K-weighted, gated 100 ms blocks), not with the sound
// tool's code, so that a fault in the tool's meter cannot hide itself.
#include "printers.h"
#include "quiz/questions.h"
#include <QFile>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

struct Clip {
    bool valid = false;
    int rate = 0;
    std::vector<double> s;  // full scale is 1
    double seconds() const { return double(s.size()) / rate; }
};

// A little-endian field of the file, read a byte at a time from the array itself, so that every
// read is checked against the file's own length.
template <typename T> T little(const QByteArray &b, qsizetype at)
{
    std::make_unsigned_t<T> value = 0;
    for (qsizetype i = 0; i < qsizetype(sizeof(T)); ++i)
        value |= std::make_unsigned_t<T>(std::make_unsigned_t<T>(quint8(b.at(at + i))) << (8 * i));
    return T(value);
}

// Only the form the player is promised: RIFF WAVE, PCM, one channel, 16 bits.
Clip load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = file.readAll();
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") return {};
    Clip clip;
    bool format = false;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const auto size = qsizetype(little<quint32>(b, at + 4));
        const qsizetype p = at + 8;
        if (p + size > b.size()) return {};
        if (b.mid(at, 4) == "fmt ") {
            format = size >= 16 && little<quint16>(b, p) == 1 && little<quint16>(b, p + 2) == 1 &&
                     little<quint16>(b, p + 14) == 16;
            clip.rate = int(little<quint32>(b, p + 4));
        } else if (b.mid(at, 4) == "data" && format && clip.rate > 0) {
            for (qsizetype i = 0; i + 1 < size; i += 2) clip.s.push_back(little<qint16>(b, p + i) / 32768.0);
            clip.valid = !clip.s.empty();
            return clip;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

double db(double power) { return 10 * std::log10(std::max(power, 1e-30)); }

double peakDbfs(const Clip &c)
{
    double peak = 0;
    for (double x : c.s) peak = std::max(peak, std::abs(x));
    return 2 * db(peak);
}

// One second-order section from its analogue design by the bilinear transform.
std::vector<double> filtered(const std::vector<double> &in, double b0, double b1, double b2, double a0, double a1,
                             double a2)
{
    std::vector<double> out(in.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t n = 0; n < in.size(); ++n) {
        out[n] = (b0 * in[n] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1, x1 = in[n], y2 = y1, y1 = out[n];
    }
    return out;
}

// The loudness meters' K curve: +4 dB above about 1.7 kHz, and a roll-off below about 38 Hz.
std::vector<double> kWeighted(const Clip &c)
{
    const double k1 = std::tan(std::numbers::pi * 1681.974450955532 / c.rate), q1 = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    const std::vector<double> shelved =
        filtered(c.s, vh + vb * k1 / q1 + k1 * k1, 2 * (k1 * k1 - vh), vh - vb * k1 / q1 + k1 * k1,
                 1 + k1 / q1 + k1 * k1, 2 * (k1 * k1 - 1), 1 - k1 / q1 + k1 * k1);
    const double k2 = std::tan(std::numbers::pi * 38.13547087602444 / c.rate), q2 = 0.5003270373238773;
    return filtered(shelved, 1, -2, 1, 1 + k2 / q2 + k2 * k2, 2 * (k2 * k2 - 1), 1 - k2 / q2 + k2 * k2);
}

// Mean power of the 100 ms blocks (every 25 ms) that are no more than 10 dB below the mean of all
// blocks, in dB; a clip shorter than a block is one block.
double loudness(const Clip &c)
{
    const std::vector<double> k = kWeighted(c);
    const size_t len = std::min<size_t>(k.size(), c.rate / 10), hop = std::max<size_t>(1, len / 4);
    std::vector<double> blocks;
    for (size_t at = 0; at + len <= k.size(); at += hop)
        blocks.push_back(std::inner_product(k.begin() + at, k.begin() + at + len, k.begin() + at, 0.0) / len);
    const double all = std::accumulate(blocks.begin(), blocks.end(), 0.0) / blocks.size();
    double sum = 0;
    int n = 0;
    for (double b : blocks)
        if (b > 0 && db(b) > db(all) - 10) sum += b, ++n;
    return db(sum / n) - 0.691;
}

// 5 ms frames' power in dB, for where the sound starts and stops.
std::vector<double> framePowers(const Clip &c)
{
    const size_t len = c.rate / 200;
    std::vector<double> out;
    for (size_t at = 0; at + len <= c.s.size(); at += len)
        out.push_back(db(std::inner_product(c.s.begin() + at, c.s.begin() + at + len, c.s.begin() + at, 0.0) / len));
    return out;
}

QString wordPath(const char *name)
{
    return QStringLiteral(":/sounds/words/%1.wav").arg(QString::fromLatin1(name).toLower());
}

const std::map<QString, Clip> &words()
{
    static const std::map<QString, Clip> clips = [] {
        std::map<QString, Clip> m;
        for (const quiz::Question &q : quiz::questions())
            for (const char *name : {q.right, q.wrong2, q.wrong3}) m.emplace(wordPath(name), load(wordPath(name)));
        return m;
    }();
    return clips;
}

double meanWordLoudness()
{
    double sum = 0;
    for (const auto &[path, clip] : words()) sum += loudness(clip);
    return sum / words().size();
}

const char *const kTones[] = {":/sounds/chime.wav", ":/sounds/miss.wav", ":/sounds/tune.wav"};

TEST(Sounds, EveryNameOfEveryQuestionHasAValidClipAtOneRate)
{
    const int rate = words().begin()->second.rate;
    for (int n = 1; const quiz::Question &q : quiz::questions()) {
        for (const char *name : {q.right, q.wrong2, q.wrong3}) {
            const Clip &clip = words().at(wordPath(name));
            EXPECT_TRUE(clip.valid) << "question " << n << ": " << name;
            EXPECT_EQ(clip.rate, rate) << name;
        }
        ++n;
    }
    for (const char *tone : kTones) {
        const Clip clip = load(QString::fromLatin1(tone));
        EXPECT_TRUE(clip.valid) << tone;
        EXPECT_EQ(clip.rate, rate) << tone;
    }
}

TEST(Sounds, WordsAreTrimmedToTheWordAndLastAFifthToOneAndAHalfSeconds)
{
    for (const auto &[path, clip] : words()) {
        const std::string name = path.toStdString();
        EXPECT_GE(clip.seconds(), 0.2) << name;
        EXPECT_LE(clip.seconds(), 1.6) << name;
        // Counting what is within 35 dB of the word's loudness, the word has begun 60 ms in and
        // goes on until 100 ms before the end.
        const std::vector<double> frames = framePowers(clip);
        const double level = loudness(clip);
        const auto heard = [&](double p) { return p > level - 35; };
        const auto first = std::find_if(frames.begin(), frames.end(), heard) - frames.begin();
        const auto last = frames.rend() - std::find_if(frames.rbegin(), frames.rend(), heard) - 1;
        EXPECT_LE(first * 0.005, 0.060) << name;
        EXPECT_LE((frames.size() - 1 - last) * 0.005, 0.100) << name;
    }
}

TEST(Sounds, EveryClipStartsAndEndsAtSilenceSoNoneClicks)
{
    std::vector<std::pair<std::string, Clip>> all;
    for (const auto &[path, clip] : words()) all.emplace_back(path.toStdString(), clip);
    for (const char *tone : kTones) all.emplace_back(tone, load(QString::fromLatin1(tone)));
    for (const auto &[name, clip] : all) {
        ASSERT_FALSE(clip.s.empty()) << name;
        EXPECT_LT(std::abs(clip.s.front()), 0.01) << name;
        EXPECT_LT(std::abs(clip.s.back()), 0.01) << name;
    }
}

// A wave cut flat at its top and then turned down still shows the flat tops: four samples or more
// in a row at the clip's own peak.
TEST(Sounds, NoClipPeaksAboveMinusOneDbfsOrIsFlatTopped)
{
    std::vector<std::pair<std::string, Clip>> all;
    for (const auto &[path, clip] : words()) all.emplace_back(path.toStdString(), clip);
    for (const char *tone : kTones) all.emplace_back(tone, load(QString::fromLatin1(tone)));
    for (const auto &[name, clip] : all) {
        EXPECT_LE(peakDbfs(clip), -1.0) << name;
        double peak = 0;
        for (double x : clip.s) peak = std::max(peak, std::abs(x));
        int run = 0, longest = 0;
        for (double x : clip.s) longest = std::max(longest, run = std::abs(x) >= peak - 1.5 / 32768 ? run + 1 : 0);
        EXPECT_LT(longest, 4) << name;
    }
}

TEST(Sounds, EveryWordIsWithinOneDecibelOfEveryOther)
{
    std::string quietest, loudest;
    double low = 1e9, high = -1e9;
    for (const auto &[path, clip] : words()) {
        const double l = loudness(clip);
        if (l < low) low = l, quietest = path.toStdString();
        if (l > high) high = l, loudest = path.toStdString();
    }
    EXPECT_LE(high - low, 1.0) << quietest << " at " << low << " dB, " << loudest << " at " << high << " dB";
    // Not all turned down to near silence either.
    EXPECT_GT(low, -30.0);
}

// Softer than the words, by about 5 dB, but never so soft that they are lost under them.
TEST(Sounds, ChimeMissToneAndTuneAreQuieterThanTheWords)
{
    const double voice = meanWordLoudness();
    for (const char *tone : kTones) {
        const Clip clip = load(QString::fromLatin1(tone));
        const double below = voice - loudness(clip);
        EXPECT_GE(below, 3.0) << tone;
        EXPECT_LE(below, 9.0) << tone;
        EXPECT_GE(clip.seconds(), 0.15) << tone;
        EXPECT_LE(clip.seconds(), 2.0) << tone;
    }
}

}  // namespace
