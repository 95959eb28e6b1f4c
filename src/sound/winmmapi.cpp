// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads winmm at run time and finds the functions the player calls.
#include "sound/winmmapi.h"
#include <mutex>

namespace sound {

namespace {
const WinmmApi *load()
{
    // From the system's folder alone: never a winmm.dll that lies beside the program.
    HMODULE library = ::LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library) return nullptr;
    static WinmmApi api;
    bool complete = true;
#define ONDILETA_WINMM_LOOKUP(name)                                                                                    \
    api.name = reinterpret_cast<decltype(api.name)>(reinterpret_cast<void (*)()>(::GetProcAddress(library, #name)));   \
    complete = complete && api.name;
    ONDILETA_WINMM_FUNCTIONS(ONDILETA_WINMM_LOOKUP)
#undef ONDILETA_WINMM_LOOKUP
    return complete ? &api : nullptr;  // the library stays loaded for the rest of the run
}
}  // namespace

const WinmmApi *winmmApi()
{
    static std::once_flag once;
    static const WinmmApi *api = nullptr;
    std::call_once(once, [] { api = load(); });
    return api;
}

}  // namespace sound
