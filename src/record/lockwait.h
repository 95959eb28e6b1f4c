// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record lock's patience: one non-blocking try of the system's lock, again and again for a
// bounded time, never an endless wait.
#pragma once
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

namespace record {

// What one try of the system's lock gave: held, held by another program, or an error (in `why`).
enum class LockTry { Held, Busy, Failed };

struct LockWait {
    bool held = false;
    bool stale = false;  // another program held it for all the time given
    QString why;         // empty when held
};

// Tries until the lock is held, a try fails, or `patience` is spent (cut to a moment once
// `giveUp` is set: the program is ending).
LockWait waitForLock(const std::function<LockTry(QString &why)> &tryOnce, std::chrono::milliseconds patience,
                     const std::atomic<bool> *giveUp);

}  // namespace record
