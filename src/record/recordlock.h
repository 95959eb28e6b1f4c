// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lock every game takes while it changes a record in the folder, so that games on one account
// (two windows, or two logins on a home shared over the network) never mix their lines.
#pragma once
#include <QString>
#include <atomic>
#include <chrono>

namespace record {

// An flock() on a lock file of its own (LockFileEx on Windows): the kernel (or the network file
// system's lock service) lets it go with the process that held it, however that process ended, so a lock file left
// behind holds nothing. A lock that stays held past `patience` is taken for stale (a machine
// gone from the network) and the work goes on without it; so is one still held when `giveUp` is
// set (the program is ending). The lock file is never followed through a symbolic link.
class RecordLock {
public:
    RecordLock(const QString &path, std::chrono::milliseconds patience, const std::atomic<bool> *giveUp = nullptr);
    ~RecordLock();
    RecordLock(const RecordLock &) = delete;
    RecordLock &operator=(const RecordLock &) = delete;

    bool held() const { return held_; }
    // Another game held it all the time waited (or when given up): stale, or a game stuck on a
    // slow disk.
    bool stale() const { return stale_; }
    // The system's lock call failed for a reason of its own (no lock service on a network
    // home, say), not for another holding it: not tried again.
    bool failed() const { return failed_; }
    // Why it is not held: empty when it is.
    const QString &why() const { return why_; }

private:
    int fd_ = -1;             // where files are numbers
    void *handle_ = nullptr;  // where files are handles
    bool held_ = false, stale_ = false, failed_ = false;
    QString why_;
};

}  // namespace record
