// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// K-weighted gated loudness: a high shelf for the head's effect, a high pass for the ear's
// deafness to rumble, then the mean square of the blocks loud enough to hear.
#include "sound/loudness.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace sound {

namespace {

// Holds the last two inputs and outputs between calls, so one filter serves one signal, fed in
// order from its first sample.
struct Biquad {
    double b0, b1, b2, a1, a2;  // normalised so that a0 is 1
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first: with x1 set before x2 is taken from it, both would hold the
        // newest sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

Biquad shelf(int rate)
{
    const double gainDb = 3.99984385397, q = 0.7071752369554193, fc = 1681.9744509555319;
    // Divided by 40 and not 20, since the shelf's full gain is a squared: a is about 1.26, and its
    // square 1.58 is the 4 dB.
    const double a = std::pow(10.0, gainDb / 40.0), w = 2 * std::numbers::pi * fc / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), sa = 2 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * c + sa;
    return {a * ((a + 1) + (a - 1) * c + sa) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - sa) / a0, 2 * ((a - 1) - (a + 1) * c) / a0, ((a + 1) - (a - 1) * c - sa) / a0};
}

Biquad highPass(int rate)
{
    const double q = 0.5003270373253953, fc = 38.13547087613982;
    const double w = 2 * std::numbers::pi * fc / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// The floor keeps the logarithm finite: silence comes out at -200.691, just under the -200 gate of
// the first mean.
double toLufs(double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-20)); }

std::vector<float> asFloats(const Clip &clip)
{
    std::vector<float> out(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), out.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return out;
}

}  // namespace

double gatedLoudness(std::span<const float> samples, int rate)
{
    if (rate <= 0) return toLufs(0);
    Biquad s = shelf(rate), h = highPass(rate);
    std::vector<double> squares(samples.size());
    // The filters run once through the whole clip, before it is cut up, so that overlapping blocks
    // share their squares and no block starts with a filter at rest.
    for (size_t i = 0; i < squares.size(); ++i) {
        const double y = h.step(s.step(samples[i]));
        squares[i] = y * y;
    }
    // Under a rate of 40 a quarter block rounds to 0, and a hop of 0 would never move on. At 22050
    // the block is 2205 samples and the hop 551.
    const size_t block = std::max<size_t>(1, size_t(rate) / 10), hop = std::max<size_t>(1, block / 4);
    std::vector<double> blocks;
    // A clip shorter than one block is still measured, as a single block of its own length.
    for (size_t at = 0; at + block <= squares.size() || (at == 0 && !squares.empty()); at += hop) {
        const size_t end = std::min(squares.size(), at + block);
        double sum = 0;
        for (size_t i = at; i < end; ++i) sum += squares[i];
        blocks.push_back(sum / double(end - at));
        if (end == squares.size()) break;
    }
    auto meanAbove = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (toLufs(b) > gate) sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    // Blocks of 0.1, 0.1 and 0.001 average 0.067, or -12.4; the gate falls at -22.4, the third
    // block (-30.7) drops out and the answer is -10.7.
    return toLufs(meanAbove(toLufs(meanAbove(-200.0)) - 10.0));
}

double gatedLoudness(const Clip &clip) { return gatedLoudness(asFloats(clip), clip.rate); }

double peakDb(const Clip &clip)
{
    // An int, since 32768, the size of the lowest sample, does not fit in 16 bits.
    int peak = 0;
    for (const std::int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
    return 20 * std::log10(std::max(double(peak) / 32768.0, 1e-10));
}

Clip levelled(const Clip &clip, double targetLufs, double ceilingDb)
{
    if (std::all_of(clip.samples.begin(), clip.samples.end(), [](std::int16_t s) { return s == 0; })) return clip;
    const double loudness = gatedLoudness(clip);
    // The smaller gain wins: 10 dB wanted but only 5 left under the ceiling gives 5.
    const double gainDb = std::min(targetLufs - loudness, ceilingDb - peakDb(clip));
    const double gain = std::pow(10.0, gainDb / 20);
    Clip out{clip.rate, {}};
    out.samples.reserve(clip.samples.size());
    // At a ceiling of 0 a peak of 16384 doubles to 32768, one too many for a sample, hence the
    // clamp before narrowing.
    for (const std::int16_t s : clip.samples)
        out.samples.push_back(std::int16_t(std::clamp(std::lround(s * gain), -32768L, 32767L)));
    return out;
}

}  // namespace sound
