// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record lock's patience, the same on every system: short pauses, doubling up to 20 ms.
#include "record/lockwait.h"
#include "language/text.h"
#include <algorithm>
#include <thread>

namespace record {

LockWait waitForLock(const std::function<LockTry(QString &why)> &tryOnce, std::chrono::milliseconds patience,
                     const std::atomic<bool> *giveUp)
{
    // Once the program is ending, a lock held by another game (a few milliseconds, as a rule) is
    // waited for this long at most.
    constexpr auto kWhenEnding = std::chrono::milliseconds(100);
    const auto begun = std::chrono::steady_clock::now();
    auto deadline = begun + patience;
    auto pause = std::chrono::milliseconds(1);
    LockWait wait;
    for (;;) {
        switch (tryOnce(wait.why)) {
        case LockTry::Held: wait.held = true; return wait;
        case LockTry::Failed: return wait;
        case LockTry::Busy: break;
        }
        if (giveUp && giveUp->load()) deadline = std::min(deadline, begun + kWhenEnding);
        if (std::chrono::steady_clock::now() >= deadline) {
            wait.stale = true;
            wait.why =
                language::tr("message", "otro programa lo tiene desde hace m\u00e1s de %1 ms")
                    .arg(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun)
                             .count());
            return wait;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

}  // namespace record
