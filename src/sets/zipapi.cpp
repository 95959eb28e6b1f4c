// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads libzip at run time, by the very name (ONDILETA_LIBZIP_SONAME) of the one the game was
// built against, and finds the functions the archive calls.
#include "sets/zipapi.h"
#include <dlfcn.h>
#include <mutex>

namespace sets {

namespace {
const ZipApi *load()
{
    void *library = dlopen(ONDILETA_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static ZipApi api;
    bool complete = true;
#define ONDILETA_ZIP_LOOKUP(name)                                                                                      \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name));                                            \
    complete = complete && api.name;
    ONDILETA_ZIP_FUNCTIONS(ONDILETA_ZIP_LOOKUP)
#undef ONDILETA_ZIP_LOOKUP
    return complete ? &api : nullptr;  // the library stays loaded for the rest of the run
}
}  // namespace

const ZipApi *zipApi()
{
    static std::once_flag once;
    static const ZipApi *api = nullptr;
    std::call_once(once, [] { api = load(); });
    return api;
}

}  // namespace sets
