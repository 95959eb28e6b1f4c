// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a program with LD_PRELOAD: the display library says a word on standard error and
// then crashes as it is asked to connect, as a faulty library would during Qt's start.
#include <csignal>
#include <unistd.h>

struct xcb_connection_t;

extern "C" xcb_connection_t *xcb_connect(const char *, int *)
{
    static const char said[] = "crashatconnect: the display library crashes now\n";
    (void)!write(STDERR_FILENO, said, sizeof said - 1);
    raise(SIGSEGV);
    return nullptr;
}
