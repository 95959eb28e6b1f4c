// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's lock on Windows: LockFileEx tried without waiting, for a bounded time, never an
// endless wait; the system lets it go when the process ends, however it ends.
#include "record/lockwait.h"
#include "record/recordlock.h"
#include <QDir>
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
    const LockWait wait = waitForLock(
        [file](QString &why) {
            OVERLAPPED at{};
            if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
                return LockTry::Held;
            const DWORD error = ::GetLastError();
            if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return LockTry::Busy;
            why = qt_error_string(int(error));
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
    if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));  // closing lets the lock go
}

}  // namespace record
