// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program: _Exit skips every destructor and so every close or unload event (and on
// Windows the process is ended at once, which skips the libraries' unloading too).
#include "forms/endprogram.h"
#include <cstdio>
#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#ifdef _WIN32
#include <windows.h>
#endif

namespace forms {

namespace {
std::function<void()> &endAction()
{
    static std::function<void()> action;
    return action;
}

std::function<void()> &finishBeforeEnd()
{
    static std::function<void()> finish;
    return finish;
}
}  // namespace

void setEndAction(std::function<void()> action) { endAction() = std::move(action); }

void setFinishBeforeEnd(std::function<void()> finish) { finishBeforeEnd() = std::move(finish); }

void endProgram()
{
    if (endAction()) {
        endAction()();
        return;
    }
    if (finishBeforeEnd()) finishBeforeEnd()();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // _Exit skips the leak check that a checked build runs at exit; run it here, so that a game
    // ended with the exit mark is checked too (a leak ends it with the checker's status).
    __lsan_do_leak_check();
#endif
#ifdef _WIN32
    // Windows' exit still unloads every library, after it has stopped every other thread: one
    // that waits there on a thread of its own waits for ever, and the game would hang on its way
    // out now and then. The process is ended at once, as _Exit does elsewhere.
    ::TerminateProcess(::GetCurrentProcess(), 0);
#endif
    std::_Exit(0);
}

}  // namespace forms
