// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word said by a voice of the computer, brought to a set's sound as the names are shaped.
#pragma once
#include "wordmaker/soundfile.h"
#include <QString>

namespace wordmaker {

// The voice's clip with its clipped tops redrawn and its silence trimmed, at the game's rate and
// at `level`; no clip, with `unsaid` as its line, where the voice said nothing to hear.
DecodedSound spokenWord(const sound::Clip &said, SoundLevel level, const QString &unsaid);

// The line for a word a voice could not say.
QString unsaidWord(const QString &word);

}  // namespace wordmaker
