// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's player of the system it runs on: the desktop's sound server, or Windows' own audio.
#pragma once
#include "sound/output.h"
#include <memory>

namespace sound {

// The game's thread only hands each play or stop over and wakes the sound thread, which does all
// the talking to the system: it never waits on the system's sound or on the sound thread.
class Player : public Output {
public:
    // Loads the system's sound library and reaches its sound on a thread of its own. A play
    // before that starts it too, and is heard once the sound is reached; wherever there is no
    // sound to be had, clips are dropped without a word.
    virtual void start() = 0;
    // At the program's end: what plays is cut off and the system's sound let go of now, before
    // the last moments of the process, which may be long on a busy machine.
    virtual void endNow() = 0;
};

// The player the build chose for the system: pulseplayer.cpp or waveoutplayer.cpp.
std::unique_ptr<Player> makePlayer();

}  // namespace sound
