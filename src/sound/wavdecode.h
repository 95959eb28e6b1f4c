// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds made elsewhere (a teacher's recordings) brought to the game's own kind of clip.
#pragma once
#include "sound/wavclip.h"
#include <QByteArray>
#include <optional>

namespace sound {

// The rate of every clip the game carries, to which a sound made elsewhere is brought: clips of
// one play are joined only at one rate.
inline constexpr int kGameRate = 32000;

// Reads a RIFF WAVE file of PCM samples of 8, 16, 24 or 32 bits, or of 32-bit floats, in any
// number of channels, mixed to one; nothing for any other file.
std::optional<Clip> decodeWav(const QByteArray &file);

// The clip at another rate, smoothed first where it loses samples so that nothing folds back.
Clip resampled(const Clip &clip, int rate);

}  // namespace sound
