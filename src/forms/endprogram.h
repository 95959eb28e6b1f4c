// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program at once, with no further event.
#pragma once
#include <functional>

namespace forms {

// Stops the program straight away, with status 0: no unload event, nothing saved.
void endProgram();

// `finish` runs just before the real end: what must not be lost, a choice still being written, is
// finished there, briefly.
void setFinishBeforeEnd(std::function<void()> finish);

// Tests put a recorder in place of the real end (endProgram then returns); null restores it.
void setEndAction(std::function<void()> action);

}  // namespace forms
