// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How loud a clip sounds, and a clip brought to a loudness: the build's tools level the game's
// words with it, and the game a word set's sounds made elsewhere.
#pragma once
#include "sound/wavclip.h"
#include <span>

namespace sound {

// Loudness after the K-weighting of broadcast loudness meters, over 100 ms blocks (75% overlap)
// with the blocks more than 10 dB below the mean of them all left out, so that the gaps of a word
// or a tune do not count. Only relative gates, so a gain of g dB moves it by exactly g dB.
// Samples at full scale are ±1; a clip's are read so.
double gatedLoudness(std::span<const float> samples, int rate);
double gatedLoudness(const Clip &clip);
// The highest sample, in decibels against full scale.
double peakDb(const Clip &clip);

// The clip at `targetLufs`, or as near as it comes with its peak kept at `ceilingDb` or below, so
// that a quiet recording is never brought up into clipping; a silent clip is left as it is.
Clip levelled(const Clip &clip, double targetLufs, double ceilingDb);

}  // namespace sound
