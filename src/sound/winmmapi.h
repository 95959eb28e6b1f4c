// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of Windows' winmm the player uses, looked up when sound is first wanted rather than
// loaded with the program: the library and the audio drivers it brings would delay the first screen.
#pragma once
#include <windows.h>
// After windows.h, whose types it uses:
#include <mmsystem.h>

namespace sound {

struct WinmmApi {
// clang-format off
#define ONDILETA_WINMM_FUNCTIONS(X)                                                                          \
    X(waveOutGetNumDevs) X(waveOutOpen) X(waveOutClose) X(waveOutPrepareHeader) X(waveOutUnprepareHeader)   \
    X(waveOutWrite) X(waveOutReset)
// clang-format on
#define ONDILETA_WINMM_MEMBER(name) decltype(&::name) name = nullptr;
    ONDILETA_WINMM_FUNCTIONS(ONDILETA_WINMM_MEMBER)
#undef ONDILETA_WINMM_MEMBER
};

// The library's functions, or null where the system has no winmm. Loads it once.
const WinmmApi *winmmApi();

}  // namespace sound
