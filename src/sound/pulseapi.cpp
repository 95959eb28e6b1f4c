// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads libpulse at run time and finds the functions the player calls.
#include "sound/pulseapi.h"
#include <dlfcn.h>
#include <mutex>

namespace sound {

namespace {
const PulseApi *load()
{
    void *library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static PulseApi api;
    bool complete = true;
#define ONDILETA_PULSE_LOOKUP(name)                                                                                    \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name));                                            \
    complete = complete && api.name;
    ONDILETA_PULSE_FUNCTIONS(ONDILETA_PULSE_LOOKUP)
#undef ONDILETA_PULSE_LOOKUP
    return complete ? &api : nullptr;  // the library stays loaded for the rest of the run
}
}  // namespace

const PulseApi *pulseApi()
{
    static std::once_flag once;
    static const PulseApi *api = nullptr;
    std::call_once(once, [] { api = load(); });
    return api;
}

}  // namespace sound
