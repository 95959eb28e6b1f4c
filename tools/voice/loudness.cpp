// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tools' sounds measured by the game's own meter, so that the build and the game level alike.
#include "loudness.h"
#include "sound/loudness.h"
#include <algorithm>
#include <cmath>

double gatedLoudness(const Sound &sound) { return sound::gatedLoudness(sound.samples, sound.rate); }

double peakDb(const Sound &sound)
{
    float peak = 0;
    // An empty or silent clip ends up at -200 dB.
    for (float s : sound.samples) peak = std::max(peak, std::abs(s));
    return 20 * std::log10(std::max(double(peak), 1e-10));
}
