// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's lock on Windows: LockFileEx tried without waiting, for a bounded time, never an
// endless wait; the system lets it go when the process ends, however it ends.
#include "record/recordlock.h"
#include "language/text.h"
#include <QDir>
#include <algorithm>
#include <thread>
#include <windows.h>

namespace record {

RecordLock::RecordLock(const QString &path, std::chrono::milliseconds patience, const std::atomic<bool> *giveUp)
{
    // FILE_FLAG_OPEN_REPARSE_POINT: a link put in the lock's place is opened itself, never followed.
    HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                                GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why_ = qt_error_string(int(::GetLastError()));
        return;
    }
    handle_ = file;
    // Once the program is ending, a lock held by another game (a few milliseconds, as a rule) is
    // waited for this long at most.
    constexpr auto kWhenEnding = std::chrono::milliseconds(100);
    const auto begun = std::chrono::steady_clock::now();
    auto deadline = begun + patience;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        OVERLAPPED at{};
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            held_ = true;
            return;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            why_ = qt_error_string(int(error));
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
    if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));  // closing lets the lock go
}

}  // namespace record
