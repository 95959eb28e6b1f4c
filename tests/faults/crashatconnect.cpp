// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a program with LD_PRELOAD: the display library says a word on standard error and
// then crashes as it is asked to connect, as a faulty library would during Qt's start. How it
// crashes is CRASHATCONNECT's: "fault", a store to an address no page holds (a segmentation
// fault the processor raises); "abort", an abort; else SIGSEGV raised by the library itself.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

struct xcb_connection_t;

extern "C" xcb_connection_t *xcb_connect(const char *, int *)
{
    static const char said[] = "crashatconnect: the display library crashes now\n";
    (void)!write(STDERR_FILENO, said, sizeof said - 1);
    const char *how = std::getenv("CRASHATCONNECT");
    if (how && std::strcmp(how, "abort") == 0) std::abort();
    if (how && std::strcmp(how, "fault") == 0) {
        // The first page is never mapped. The address is not null, which a sanitiser would catch
        // first, and is read from a volatile, which the compiler cannot see through.
        volatile std::uintptr_t nowhere = 64;
        *reinterpret_cast<volatile int *>(nowhere) = 1;
    }
    raise(SIGSEGV);
    return nullptr;
}
