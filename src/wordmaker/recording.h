// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's voice from the microphone made a word's sound: the word cut from the silence about
// it, levelled as a set's sounds are, and a recording with no word in it told apart.
#pragma once
#include "wordmaker/soundfile.h"
#include <QString>
#include <cstdint>
#include <span>

namespace wordmaker {

// The loudest of the samples, from 0 to 1: what a level meter shows of them.
double peakOf(std::span<const std::int16_t> samples);

// The recording's word, with a little of the silence before and after it, at the game's rate and
// at `level`; no clip where there is no word in it (no samples, silence, a sound too quiet or too
// short to be a word), with the line that says which.
DecodedSound recordedWord(const sound::Clip &recording, SoundLevel level);

// The line for a computer with no microphone to record from.
QString noMicrophone();

}  // namespace wordmaker
