// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lock on the exit for a classroom: the X and Ctrl+Q no longer end the game, so that a child
// cannot leave it by mistake; Ctrl+Shift+Q, the teacher's key, still does.
#pragma once
#include "forms/form.h"

namespace game {

// Whether a key ends the game: Ctrl+Q (with Shift or not) unlocked, only Ctrl+Shift+Q locked.
bool keyEndsGame(int keyCode, int shift, bool exitLocked);

// The exit mark locked: it still takes its presses, so that none moves the window, but does
// nothing with them and shows the arrow, not the hand.
void lockExitMark(forms::Form &form, forms::Label &mark);

}  // namespace game
