// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The voice the computer's system speaks with, for a computer without festival.
#pragma once
#include "wordmaker/soundfile.h"
#include <QString>

namespace wordmaker {

// Whether the system has a voice whose words can be kept as a sound (not only played).
bool systemVoiceAvailable();

// The word said by the system's voice in American English, shaped and levelled as festival's
// words are; no clip, with `why` said, where there is none or it said nothing. Waits for the
// voice, so never on the game's thread.
DecodedSound systemSpeak(const QString &word, SoundLevel level);

}  // namespace wordmaker
