// The word's edges are found from 5 ms frames: the first and the last frame within 45 dB of the
// loudest one. That keeps soft consonants ("f", "h", "th") and drops the voice's breath and hiss.
#include "shaping.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kFrameSeconds = 0.005;
constexpr double kEdgeBelowLoudestDb = 45.0;
constexpr double kLeadSeconds = 0.010, kTailSeconds = 0.030;
constexpr double kFadeInSeconds = 0.005, kFadeOutSeconds = 0.020;
}  // namespace

void fadeEnds(Sound &sound, double fadeInSeconds, double fadeOutSeconds)
{
    const size_t n = sound.samples.size();
    const size_t in = std::min(n, size_t(fadeInSeconds * sound.rate));
    const size_t out = std::min(n, size_t(fadeOutSeconds * sound.rate));
    auto rise = [](size_t i, size_t len) { return 0.5f - 0.5f * float(std::cos(std::numbers::pi * (i + 0.5) / len)); };
    for (size_t i = 0; i < in; ++i) sound.samples[i] *= rise(i, in);
    for (size_t i = 0; i < out; ++i) sound.samples[n - 1 - i] *= rise(i, out);
}

Sound trimmed(const Sound &sound)
{
    const size_t frame = std::max<size_t>(1, size_t(kFrameSeconds * sound.rate));
    const size_t frames = sound.samples.size() / frame;
    std::vector<double> power(frames);
    for (size_t f = 0; f < frames; ++f)
        for (size_t i = f * frame; i < (f + 1) * frame; ++i)
            power[f] += sound.samples[i] * sound.samples[i];
    const double loudest = frames ? *std::max_element(power.begin(), power.end()) : 0.0;
    if (loudest <= 0) return sound;
    const double edge = loudest * std::pow(10.0, -kEdgeBelowLoudestDb / 10.0);
    size_t first = 0, last = frames - 1;
    while (power[first] < edge) ++first;
    while (power[last] < edge) --last;

    const long lead = long(kLeadSeconds * sound.rate), tail = long(kTailSeconds * sound.rate);
    const long begin = std::max(0L, long(first * frame) - lead);
    const long end = std::min(long(sound.samples.size()), long((last + 1) * frame) + tail);
    Sound out{sound.rate, {sound.samples.begin() + begin, sound.samples.begin() + end}};
    fadeEnds(out, kFadeInSeconds, kFadeOutSeconds);
    return out;
}

Sound amplified(Sound sound, double gainDb)
{
    const float gain = float(std::pow(10.0, gainDb / 20.0));
    for (float &s : sound.samples) s *= gain;
    return sound;
}
