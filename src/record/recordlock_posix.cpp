// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's lock: non-blocking tries for a bounded time, never an endless wait.
#include "record/lockwait.h"
#include "record/recordlock.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace record {

RecordLock::RecordLock(const QString &path, std::chrono::milliseconds patience, const std::atomic<bool> *giveUp)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        why_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const LockWait wait = waitForLock(
        [this](QString &why) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return LockTry::Held;
            if (errno == EWOULDBLOCK || errno == EINTR) return LockTry::Busy;
            why = QString::fromLocal8Bit(std::strerror(errno));
            return LockTry::Failed;
        },
        patience, giveUp);
    held_ = wait.held;
    stale_ = wait.stale;
    failed_ = !wait.held && !wait.stale;
    why_ = wait.why;
}

RecordLock::~RecordLock()
{
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace record
