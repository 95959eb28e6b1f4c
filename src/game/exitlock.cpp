// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The exit mark and the keys that end the game, with the exit locked and without.
#include "game/exitlock.h"

namespace game {

bool keyEndsGame(int keyCode, int shift, bool exitLocked)
{
    const bool ctrlOnly = (shift & (forms::CtrlKey | forms::AltKey)) == forms::CtrlKey;
    return keyCode == 'Q' && ctrlOnly && (!exitLocked || (shift & forms::ShiftKey));
}

void lockExitMark(forms::Form &form, forms::Label &mark)
{
    mark.onClick({});
    form.setPointer(mark, forms::Pointer::Arrow);
}

}  // namespace game
