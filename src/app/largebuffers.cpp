// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's threshold for its own pages set once, where it has one (glibc's malloc); other
// systems' allocators give large blocks back by themselves, and keep their defaults.
#include "app/largebuffers.h"
#include <cstddef>  // says whose C library this is (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void returnLargeBuffersAtOnce()
{
#if defined(__GLIBC__)
    // A photograph's bytes, a picture decoded or drawn, a sound: all above it, while the game's
    // small allocations keep glibc's pools as they were. Fixing it also stops glibc from raising it
    // each time such a buffer is freed, which is what let the reads' buffers pile up in the pools.
    constexpr int kOwnPagesFrom = 64 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}

}  // namespace app
