// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's recordings brought to the game's clips: WAV files of every common kind read, their
// rate brought to the game's without folding high notes back, their loudness to the animals'.
#include "sound/cliplibrary.h"
#include "sound/loudness.h"
#include "sound/packedclip.h"
#include "sound/wavdecode.h"
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

// A RIFF WAVE file of `frames` frames, each channel's sample written by `put` at its place.
QByteArray wavFile(std::uint16_t tag, int channels, int bits, int rate, const std::vector<double> &mono,
                   bool extensible = false)
{
    const int bytes = bits / 8;
    QByteArray data;
    for (double v : mono)
        for (int c = 0; c < channels; ++c) {
            const double s = c == 0 ? v : v / 2;  // the channels differ, to see them mixed
            char b[4] = {};
            if (tag == 3) {
                const float f = float(s);
                std::memcpy(b, &f, 4);
            } else if (bits == 8) {
                b[0] = char(std::lround(s * 127) + 128);
            } else {
                const auto i = std::int32_t(std::lround(s * (std::pow(2.0, bits - 1) - 1)));
                for (int k = 0; k < bytes; ++k) b[k] = char((i >> (8 * k)) & 0xFF);
            }
            data.append(b, bytes);
        }
    QByteArray fmt(extensible ? 40 : 16, '\0');
    qToLittleEndian<std::uint16_t>(extensible ? 0xFFFE : tag, fmt.data());
    qToLittleEndian<std::uint16_t>(std::uint16_t(channels), fmt.data() + 2);
    qToLittleEndian<std::uint32_t>(std::uint32_t(rate), fmt.data() + 4);
    qToLittleEndian<std::uint32_t>(std::uint32_t(rate * channels * bytes), fmt.data() + 8);
    qToLittleEndian<std::uint16_t>(std::uint16_t(channels * bytes), fmt.data() + 12);
    qToLittleEndian<std::uint16_t>(std::uint16_t(bits), fmt.data() + 14);
    if (extensible) {
        qToLittleEndian<std::uint16_t>(22, fmt.data() + 16);
        qToLittleEndian<std::uint16_t>(tag, fmt.data() + 24);
    }
    QByteArray out("RIFF----WAVEfmt ");
    QByteArray size(4, '\0');
    qToLittleEndian<std::uint32_t>(std::uint32_t(fmt.size()), size.data());
    out += size + fmt + "data";
    qToLittleEndian<std::uint32_t>(std::uint32_t(data.size()), size.data());
    out += size + data;
    qToLittleEndian<std::uint32_t>(std::uint32_t(out.size() - 8), out.data() + 4);
    return out;
}

std::vector<double> tone(double hz, int rate, double seconds, double amplitude)
{
    std::vector<double> out(std::size_t(rate * seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
    return out;
}

double rms(const sound::Clip &clip)
{
    double sum = 0;
    for (auto s : clip.samples) sum += double(s) * s;
    return std::sqrt(sum / double(clip.samples.size())) / 32768;
}

TEST(SetSounds, EveryCommonKindOfWavIsReadAndItsChannelsMixed)
{
    struct Case {
        const char *what;
        std::uint16_t tag;
        int channels, bits;
        bool extensible;
    };
    const Case cases[] = {
        {"8-bit mono", 1, 1, 8, false},    {"16-bit stereo", 1, 2, 16, false},
        {"24-bit mono", 1, 1, 24, false},  {"32-bit stereo", 1, 2, 32, false},
        {"float stereo", 3, 2, 32, false}, {"16-bit stereo, extensible", 1, 2, 16, true},
    };
    const std::vector<double> samples{0.5, -0.5, 0.25, 0.0};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto clip = sound::decodeWav(wavFile(c.tag, c.channels, c.bits, 44100, samples, c.extensible));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->rate, 44100);
        ASSERT_EQ(clip->samples.size(), samples.size());
        // Stereo's second channel is half the first: mixed, three quarters of it.
        const double expected = c.channels == 2 ? 0.5 * 0.75 : 0.5;
        EXPECT_NEAR(clip->samples[0] / 32768.0, expected, 0.01);
        EXPECT_NEAR(clip->samples[1] / 32768.0, -expected, 0.01);
    }
    EXPECT_FALSE(sound::decodeWav(wavFile(2, 1, 4, 44100, samples)));  // ADPCM
    EXPECT_FALSE(sound::decodeWav(QByteArray("RIFF\0\0\0\0WAVE", 12)));
    EXPECT_FALSE(sound::decodeWav(wavFile(1, 1, 16, 44100, samples).left(40)));
}

TEST(SetSounds, ARecordingIsBroughtToTheGamesRateWithoutFoldingHighNotesBack)
{
    const auto toClip = [](const std::vector<double> &v, int rate) {
        return *sound::decodeWav(wavFile(1, 1, 16, rate, v));
    };
    const sound::Clip speech = sound::resampled(toClip(tone(440, 44100, 1.0, 0.5), 44100), sound::kGameRate);
    EXPECT_EQ(speech.rate, sound::kGameRate);
    EXPECT_NEAR(double(speech.samples.size()), sound::kGameRate, 2);
    EXPECT_NEAR(rms(speech), 0.5 / std::sqrt(2.0), 0.02) << "a voice's notes keep their strength";
    // 20 kHz is above what 32 kHz holds: left in, it would come back as a 12 kHz whistle.
    const sound::Clip high = sound::resampled(toClip(tone(20000, 44100, 1.0, 0.5), 44100), sound::kGameRate);
    EXPECT_LT(20 * std::log10(rms(high) / (0.5 / std::sqrt(2.0))), -12);
    const sound::Clip up = sound::resampled(toClip(tone(440, 16000, 0.5, 0.5), 16000), sound::kGameRate);
    EXPECT_NEAR(double(up.samples.size()), sound::kGameRate / 2.0, 2);
}

TEST(SetSounds, ARecordingIsLevelledToTheNamesWithoutClipping)
{
    const auto clipOf = [](double amplitude) {
        return *sound::decodeWav(wavFile(1, 1, 16, sound::kGameRate, tone(300, sound::kGameRate, 1.0, amplitude)));
    };
    const sound::Clip quiet = sound::levelled(clipOf(0.02), -20, -1);
    EXPECT_NEAR(sound::gatedLoudness(quiet), -20, 0.3);
    const sound::Clip loud = sound::levelled(clipOf(0.9), -20, -1);
    EXPECT_NEAR(sound::gatedLoudness(loud), -20, 0.3);
    // Brought up to -6 LUFS, a sine would pass full scale: its peak is held at the ceiling.
    const sound::Clip held = sound::levelled(clipOf(0.02), -6, -1);
    EXPECT_LE(sound::peakDb(held), -0.9);
    const sound::Clip silent{sound::kGameRate, std::vector<std::int16_t>(1000, 0)};
    EXPECT_EQ(sound::levelled(silent, -20, -1).samples, silent.samples);
}

// A word's sound is held packed for the game and unpacked as it is played: the voice must come back
// as it went in, to the sample count, its loudness kept, its silences silent.
TEST(SetSounds, APackedSoundIsPlayedAsTheVoiceItWas)
{
    const int rate = sound::kGameRate;
    sound::Clip voice{rate, std::vector<std::int16_t>(std::size_t(rate) * 3 / 2 + 1, 0)};  // an odd length
    for (std::size_t i = rate / 4; i < std::size_t(rate) * 5 / 4; ++i) {
        const double t = double(i) / rate, pitch = 180 + 60 * t;  // a voice's pitch rising
        const double envelope = std::sin(std::numbers::pi * (t - 0.25));
        double sample = 0;
        for (int harmonic = 1; harmonic <= 12; ++harmonic)
            sample += std::sin(2 * std::numbers::pi * pitch * harmonic * t) / harmonic;
        voice.samples[i] = std::int16_t(std::lround(9000 * envelope * sample));
    }
    const sound::PackedClip packed = sound::pack(voice);
    EXPECT_LE(packed.codes.size(), voice.samples.size() / 2 + 1) << "four bits a sample";
    std::vector<std::int16_t> back;
    sound::unpackInto(packed, back);
    ASSERT_EQ(back.size(), voice.samples.size());
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < back.size(); ++i) {
        signal += double(voice.samples[i]) * voice.samples[i];
        noise += (double(back[i]) - voice.samples[i]) * (double(back[i]) - voice.samples[i]);
    }
    EXPECT_GT(10 * std::log10(signal / noise), 30) << "signal to noise, dB";
    const sound::Clip unpacked{rate, back};
    EXPECT_NEAR(sound::gatedLoudness(unpacked), sound::gatedLoudness(voice), 0.2);
    for (std::size_t i = 0; i < std::size_t(rate) / 4; ++i) ASSERT_EQ(back[i], 0) << "the silence before, sample " << i;
    for (std::size_t i = back.size() - 1000; i < back.size(); ++i)
        ASSERT_LE(std::abs(back[i]), 16) << "the silence after, sample " << i;

    // Played as the player joins clips: each kept clip whole, the usual gap between them.
    sound::ClipLibrary library;
    library.keep(QStringLiteral("set:1"), std::make_shared<const sound::PackedClip>(packed));
    library.keep(QStringLiteral("set:2"), std::make_shared<const sound::PackedClip>(packed));
    const sound::Sound both = library.join({QStringLiteral("set:1"), QStringLiteral("set:2")});
    EXPECT_EQ(both.rate, rate);
    const std::size_t gap = std::size_t(rate) * sound::ClipLibrary::kGapMilliseconds / 1000;
    ASSERT_EQ(both.samples.size(), 2 * back.size() + gap);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), both.samples.begin() + std::ptrdiff_t(back.size() + gap)));
}

}  // namespace
