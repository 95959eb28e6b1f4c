// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's lock: non-blocking tries for a bounded time, never an endless wait.
#include "record/recordlock.h"
#include "language/text.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace record {

RecordLock::RecordLock(const QString &path, std::chrono::milliseconds patience, const std::atomic<bool> *giveUp)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        why_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Once the program is ending, a lock held by another game (a few milliseconds, as a rule) is
    // waited for this long at most.
    constexpr auto kWhenEnding = std::chrono::milliseconds(100);
    const auto begun = std::chrono::steady_clock::now();
    auto deadline = begun + patience;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        if (giveUp && giveUp->load()) deadline = std::min(deadline, begun + kWhenEnding);
        if (std::chrono::steady_clock::now() >= deadline) {
            stale_ = true;
            why_ =
                language::tr("message", "otro programa lo tiene desde hace m\u00e1s de %1 ms")
                    .arg(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun)
                             .count());
            return;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

RecordLock::~RecordLock()
{
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace record
