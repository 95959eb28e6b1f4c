// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Festival's words and the system voice's are shaped by the build's own voice tools, so that either
// sounds in a set as the animals' names do.
#include "wordmaker/spokenword.h"
#include "language/text.h"
#include "loudness.h"
#include "shaping.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include "wavfile.h"
#include <algorithm>
#include <cmath>

namespace wordmaker {

namespace {

Sound soundOf(const sound::Clip &clip)
{
    Sound sound{clip.rate, std::vector<float>(clip.samples.size())};
    std::transform(clip.samples.begin(), clip.samples.end(), sound.samples.begin(),
                   [](std::int16_t s) { return float(s) / 32768.0f; });
    return sound;
}

sound::Clip clipOf(const Sound &sound)
{
    sound::Clip clip{sound.rate, std::vector<std::int16_t>(sound.samples.size())};
    std::transform(sound.samples.begin(), sound.samples.end(), clip.samples.begin(),
                   [](float s) { return std::int16_t(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L)); });
    return clip;
}

}  // namespace

QString unsaidWord(const QString &word)
{
    return language::tr("message", "%1: la voz del ordenador no ha podido decir la palabra").arg(word);
}

DecodedSound spokenWord(const sound::Clip &said, SoundLevel level, const QString &unsaid)
{
    if (said.samples.empty() || said.rate <= 0) return {std::nullopt, unsaid};
    const Sound shaped = shapedSpeech(soundOf(said));
    if (shaped.samples.empty() || gatedLoudness(shaped) < kSilentSpeechBelowLufs) return {std::nullopt, unsaid};
    return {sound::levelled(sound::resampled(clipOf(shaped), sound::kGameRate), level.loudness, level.ceiling), {}};
}

}  // namespace wordmaker
