// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How loud a clip sounds and how high it peaks, in decibels against full scale.
#pragma once
#include "wavfile.h"

// Loudness after the K-weighting of broadcast loudness meters, over 100 ms blocks (75% overlap)
// with the blocks more than 10 dB below the mean of them all left out, so that the gaps of a word
// or a tune do not count. Only relative gates, so a gain of g dB moves it by exactly g dB.
double gatedLoudness(const Sound &sound);
double peakDb(const Sound &sound);
