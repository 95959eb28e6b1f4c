// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows libzip is built into the program (tools/windows-build.sh builds it static), so its
// functions are simply its own.
#include "sets/zipapi.h"

namespace sets {

const ZipApi *zipApi()
{
    static const ZipApi api = [] {
        ZipApi linked;
#define ONDILETA_ZIP_LINKED(name) linked.name = &::name;
        ONDILETA_ZIP_FUNCTIONS(ONDILETA_ZIP_LINKED)
#undef ONDILETA_ZIP_LINKED
        return linked;
    }();
    return &api;
}

}  // namespace sets
