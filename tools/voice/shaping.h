// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a spoken word down to the word itself and setting its level.
#pragma once
#include "wavfile.h"

// The voice's synthesiser clamps its loudest waves at full scale; this draws each flattened top
// again as the curve that joins the wave's slopes on either side.
Sound declipped(Sound sound);
// Cuts the silence before and after the sound, keeping a short margin that fades in and out
// so that neither end clicks.
Sound trimmed(const Sound &sound);
// The sound made louder (or quieter) by gainDb decibels.
Sound amplified(Sound sound, double gainDb);
// Raised-cosine fades over the first and last samples, so that a sound starts and stops at zero.
void fadeEnds(Sound &sound, double fadeInSeconds, double fadeOutSeconds);

// A spoken word quieter than this is silence, or a hiss: the voice speaks some 45 dB above it.
inline constexpr double kSilentSpeechBelowLufs = -70.0;
// The voice's word as the names are shaped: its clipped tops redrawn and its silence trimmed.
Sound shapedSpeech(const Sound &spoken);
