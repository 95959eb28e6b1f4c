// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When a key was pressed, on the program's own clock, from the window system's stamp on it.
#pragma once
#include <QtGlobal>
#include <optional>

namespace keys {

// The window system stamps each event with the time on a clock of its own (the X server's, say,
// which may be another machine's, as on a lab's thin clients), and a busy machine may hand the
// event over a while later. The two clocks differ by an offset learnt from the events themselves:
// none can reach the program before it happened, so the one handled soonest after its stamp shows
// the offset best.
class EventTimes {
public:
    // An event stamped `stamp` (0: no stamp) is handled at `now`, both in milliseconds: when it
    // happened on the clock of `now`, never later than now.
    qint64 happened(quint64 stamp, qint64 now);

private:
    std::optional<qint64> offset_;  // a stamp less the time it happened
};

}  // namespace keys
