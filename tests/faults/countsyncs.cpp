// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a program with LD_PRELOAD: every fsync() and fdatasync() of a record's file
// (a name ending in .jsonl) is logged, one path a line, to the file named by COUNTSYNCS_LOG.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
using Sync = int (*)(int);

void logSync(int fd)
{
    const char *log = std::getenv("COUNTSYNCS_LOG");
    if (!log) return;
    char link[64], path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 6) return;
    path[n] = '\n';
    if (std::memcmp(path + n - 6, ".jsonl", 6) != 0) return;
    const int out = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (out < 0) return;
    (void)!write(out, path, size_t(n + 1));
    close(out);
}

// The log is there from the start: the test knows the shim is loaded.
__attribute__((constructor)) void begin()
{
    if (const char *log = std::getenv("COUNTSYNCS_LOG"))
        close(open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
}
}  // namespace

extern "C" int fdatasync(int fd)
{
    static const auto next = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    logSync(fd);
    return next(fd);
}

extern "C" int fsync(int fd)
{
    static const auto next = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    logSync(fd);
    return next(fd);
}
