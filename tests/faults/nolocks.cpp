// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a program with LD_PRELOAD: every flock() fails with ENOLCK, as on a network home
// whose server keeps no locks.
#include <cerrno>
#include <sys/file.h>

extern "C" int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}
