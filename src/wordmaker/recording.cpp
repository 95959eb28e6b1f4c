// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word is found by the power of short frames against the loudest and the quietest of them, so
// that a room's steady hiss is cut as silence and a microphone's own noise is not taken for a word.
#include "wordmaker/recording.h"
#include "language/text.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace wordmaker {

namespace {

constexpr double kFrameSeconds = 0.010;
// A recording whose loudest sample is below this is silence: a microphone muted, or turned down to
// nothing. A word spoken at arm's length peaks some 30 dB above it.
constexpr double kSilentPeakDb = -50.0;
// A word's frames rise this far above the recording's quietest tenth; less is a steady noise.
constexpr double kWordAboveFloorDb = 15.0;
// The word's edges: the frames within this of its loudest frame.
constexpr double kEdgeBelowLoudestDb = 35.0;
// A word quieter than this, even trimmed, would come up to the names' level as mostly hiss.
constexpr double kQuietestWordLufs = -55.0;
// Shorter than the shortest word a teacher says ("a", "ox").
constexpr double kShortestWordSeconds = 0.12;
// Kept of the silence on each side, so that a soft first or last sound is not cut.
constexpr double kMarginSeconds = 0.10;
constexpr double kFadeSeconds = 0.010;

double decibels(double power) { return power > 0 ? 10.0 * std::log10(power) : -200.0; }

// The mean power of each frame, in decibels against full scale.
std::vector<double> framePowers(const sound::Clip &clip, std::size_t frame)
{
    std::vector<double> powers;
    for (std::size_t at = 0; at < clip.samples.size(); at += frame) {
        const std::size_t end = std::min(clip.samples.size(), at + frame);
        double sum = 0;
        for (std::size_t i = at; i < end; ++i) {
            const double s = clip.samples[i] / 32768.0;
            sum += s * s;
        }
        powers.push_back(decibels(sum / double(end - at)));
    }
    return powers;
}

void fadeEnds(sound::Clip &clip, std::size_t length)
{
    length = std::min(length, clip.samples.size() / 2);
    for (std::size_t i = 0; i < length; ++i) {
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(length));
        auto &first = clip.samples[i];
        auto &last = clip.samples[clip.samples.size() - 1 - i];
        first = std::int16_t(std::lround(first * gain));
        last = std::int16_t(std::lround(last * gain));
    }
}

QString silent()
{
    return language::tr("message",
                        "La grabación está en silencio: mira si el micrófono está conectado y sin silenciar");
}

}  // namespace

double peakOf(std::span<const std::int16_t> samples)
{
    int most = 0;
    for (const std::int16_t s : samples) most = std::max(most, std::abs(int(s)));
    return std::min(1.0, most / 32767.0);
}

QString noMicrophone() { return language::tr("message", "No hay ningún micrófono para grabar"); }

DecodedSound recordedWord(const sound::Clip &recording, SoundLevel level)
{
    if (recording.samples.empty() || recording.rate <= 0)
        return {std::nullopt, language::tr("message", "El micrófono no ha dado ningún sonido")};
    if (20.0 * std::log10(std::max(peakOf(recording.samples), 1e-10)) < kSilentPeakDb) return {std::nullopt, silent()};

    const std::size_t frame = std::max<std::size_t>(1, std::size_t(recording.rate * kFrameSeconds));
    const std::vector<double> powers = framePowers(recording, frame);
    std::vector<double> sorted = powers;
    std::sort(sorted.begin(), sorted.end());
    const double floor = sorted[sorted.size() / 10], loudest = sorted.back();
    const QString quiet = language::tr("message", "La grabación es demasiado baja: habla más cerca del micrófono");
    if (loudest - floor < kWordAboveFloorDb) return {std::nullopt, quiet};

    const double edge = std::max(loudest - kEdgeBelowLoudestDb, floor + kWordAboveFloorDb / 2);
    const auto above = [edge](double power) { return power >= edge; };
    const std::size_t first = std::size_t(std::find_if(powers.begin(), powers.end(), above) - powers.begin());
    const std::size_t last =
        powers.size() - 1 - std::size_t(std::find_if(powers.rbegin(), powers.rend(), above) - powers.rbegin());
    if (double((last + 1 - first) * frame) / recording.rate < kShortestWordSeconds)
        return {std::nullopt, language::tr("message", "La grabación es demasiado corta para ser una palabra")};

    const auto margin = std::size_t(recording.rate * kMarginSeconds);
    const std::size_t from = first * frame > margin ? first * frame - margin : 0;
    const std::size_t to = std::min(recording.samples.size(), (last + 1) * frame + margin);
    sound::Clip word{
        recording.rate,
        {recording.samples.begin() + std::ptrdiff_t(from), recording.samples.begin() + std::ptrdiff_t(to)}};
    if (sound::gatedLoudness(word) < kQuietestWordLufs) return {std::nullopt, quiet};
    fadeEnds(word, std::size_t(recording.rate * kFadeSeconds));
    return {sound::levelled(sound::resampled(word, sound::kGameRate), level.loudness, level.ceiling), {}};
}

}  // namespace wordmaker
