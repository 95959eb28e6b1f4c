// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word's edges are found from 5 ms frames: the first and the last frame no more than 40 dB
// below the word's loudness. That keeps the soft consonants ("f" of "fish" and "calf", the "t" of
// "bat") and drops the voice's hiss between words. The loudest frame would be a poor reference:
// the voice has short loud clicks where voicing stops.
#include "shaping.h"
#include "loudness.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kFrameSeconds = 0.005;
constexpr double kEdgeBelowLoudnessDb = 40.0;
constexpr double kLeadSeconds = 0.015, kTailSeconds = 0.030;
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

Sound declipped(Sound sound)
{
    std::vector<float> &s = sound.samples;
    const float clamp = 32766.0f / 32768.0f;
    for (size_t a = 2; a + 2 < s.size(); ++a) {
        if (std::abs(s[a]) < clamp) continue;
        size_t b = a;
        const auto sameTop = [&](size_t i) { return std::abs(s[i]) >= clamp && (s[i] > 0) == (s[a] > 0); };
        while (b + 2 < s.size() && sameTop(b)) ++b;
        if (sameTop(b)) break;  // runs on to the end: nothing to join
        // A cubic from the last sample before the run to the first after it, leaving and
        // arriving with the wave's own slopes there.
        const double p0 = s[a - 1], p1 = s[b], m0 = s[a - 1] - s[a - 2], m1 = s[b + 1] - s[b];
        const double span = double(b - (a - 1));
        for (size_t i = a; i < b; ++i) {
            const double t = (i - (a - 1)) / span, t2 = t * t, t3 = t2 * t;
            const double y = (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * span * m0 + (-2 * t3 + 3 * t2) * p1 +
                             (t3 - t2) * span * m1;
            s[i] = std::copysign(std::max(std::abs(float(y)), std::abs(s[i])), s[i]);
        }
        // A top that flips straight to a clipped trough: the trough's run starts at b.
        a = std::abs(s[b]) >= clamp ? b - 1 : b;
    }
    return sound;
}

Sound trimmed(const Sound &sound)
{
    const size_t frame = std::max<size_t>(1, size_t(kFrameSeconds * sound.rate));
    const size_t frames = sound.samples.size() / frame;
    std::vector<double> power(frames);
    for (size_t f = 0; f < frames; ++f)
        for (size_t i = f * frame; i < (f + 1) * frame; ++i) power[f] += sound.samples[i] * sound.samples[i];
    // The word's loudness is measured twice: first over the whole clip, where the silence around
    // it pulls the level down, then over the word that first measure found. A lone loud frame is
    // a click, not the word: the voice sometimes ends a clip with one.
    size_t first = 0, last = frames;  // the word's frames, last excluded
    for (int pass = 0; pass < 2 && first < last; ++pass) {
        const Sound part{sound.rate, {sound.samples.begin() + first * frame, sound.samples.begin() + last * frame}};
        const double edge = std::pow(10.0, (gatedLoudness(part) - kEdgeBelowLoudnessDb) / 10.0) * double(frame);
        const auto loud = [&](size_t f) { return f >= first && f < last && power[f] >= edge; };
        const auto heard = [&](size_t f) { return loud(f) && ((f > 0 && loud(f - 1)) || loud(f + 1)); };
        size_t from = first, to = last;
        while (from < to && !heard(from)) ++from;
        while (to > from && !heard(to - 1)) --to;
        first = from, last = to;
    }
    if (first >= last) return sound;

    const long lead = long(kLeadSeconds * sound.rate), tail = long(kTailSeconds * sound.rate);
    const long begin = std::max(0L, long(first * frame) - lead);
    const long end = std::min(long(sound.samples.size()), long(last * frame) + tail);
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

Sound shapedSpeech(const Sound &spoken) { return trimmed(declipped(spoken)); }
