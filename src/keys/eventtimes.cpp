// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offset between the window system's clock and ours, from the event handled soonest.
#include "keys/eventtimes.h"
#include <algorithm>

namespace keys {

namespace {
// An event that seems to have waited longer than this tells of a clock that went back (the X
// server's wraps after 49 days), not of a busy machine: the offset is learnt afresh.
constexpr qint64 kLongestWait = 10'000;  // ms
}  // namespace

qint64 EventTimes::happened(quint64 stamp, qint64 now)
{
    if (stamp == 0) return now;
    // No more than the true offset: the event happened at `now` or before it.
    const qint64 seen = qint64(stamp) - now;
    if (!offset_ || seen > *offset_ || *offset_ - seen > kLongestWait) offset_ = seen;
    return std::min(now, qint64(stamp) - *offset_);
}

}  // namespace keys
