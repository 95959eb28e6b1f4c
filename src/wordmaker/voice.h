// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's voice: a word without a sound of its own said as the animals' names are said.
#pragma once
#include "wordmaker/soundfile.h"
#include <QString>

namespace wordmaker {

// Whether this computer has a voice to say words with: festival and the names' voice, or the
// system's voice (systemvoice.h).
bool voiceAvailable();

// The word said by the voice, its silence trimmed, at the game's rate and at `level`, as a set's
// sounds are; no clip, with `why` said, where there is no voice or it said nothing. Waits for
// festival (a second or two a word), so never on the game's thread.
DecodedSound speak(const QString &word, SoundLevel level);

}  // namespace wordmaker
