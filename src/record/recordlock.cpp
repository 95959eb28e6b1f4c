// The record's lock: non-blocking tries for a bounded time, never an endless wait.
#include "record/recordlock.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace record {

// Tries flock on the opened file until it is held, fails outright or patience runs out; only the
// last sets stale_, and a failed open leaves fd_ at -1.
RecordLock::RecordLock(const QString &path, std::chrono::milliseconds patience)
{
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, which would hold
    // the lock past this object's close.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        why_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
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
        // Checked only after a busy try, so a patience of zero still gets one.
        if (std::chrono::steady_clock::now() >= deadline) {
            stale_ = true;
            why_ = QStringLiteral("held by another game for over %1 ms").arg(patience.count());
            return;
        }
        std::this_thread::sleep_for(pause);
        // The pauses run 1, 2, 4, 8, 16, then 20 ms each.
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

RecordLock::~RecordLock()
{
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace record
