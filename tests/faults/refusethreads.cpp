// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the game with LD_PRELOAD: every thread asked for through std::thread is refused, as
// the system refuses it to a process that may start no more (RLIMIT_NPROC), while the threads of
// Qt and of the sound library start as usual. Each refusal is told on standard error.
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace {
using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

// std::thread starts every thread through a routine of the C++ library's own.
bool startedByStdThread(void *(*routine)(void *))
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(routine), &info) || !info.dli_fname) return false;
    for (const char *p = info.dli_fname; *p; ++p)
        if (p[0] == 'l' && p[1] == 'i' && p[2] == 'b' && p[3] == 's' && p[4] == 't' && p[5] == 'd' && p[6] == 'c')
            return true;
    return false;
}
}  // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*routine)(void *),
                              void *argument)
{
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (startedByStdThread(routine)) {
        static const char said[] = "refusethreads: a thread refused\n";
        (void)!write(STDERR_FILENO, said, sizeof said - 1);
        return EAGAIN;
    }
    return next(thread, attributes, routine, argument);
}
