// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When a key was pressed, from the window system's stamp on it: the offset between the clocks
// learnt from the key handled soonest, never a press after its handling, and a clock that went back.
#include "printers.h"
#include "keys/eventtimes.h"
#include <gtest/gtest.h>

namespace {

TEST(EventTimes, TheOffsetComesFromTheKeyHandledSoonest)
{
    struct Event {
        const char *what;
        quint64 stamp;
        qint64 now, happened;
    } events[] = {
        {"no stamp: at its handling", 0, 100, 100},
        {"the first stamp: at its handling, nothing else being known", 50'000, 200, 200},
        {"handled 30 ms sooner after its stamp: the offset moves", 50'970, 1'140, 1'140},
        {"handled 2 s after its stamp: 2 s back", 53'000, 5'170, 3'170},
        {"a stamp from before the last one, handled later", 52'990, 5'200, 3'160},
        {"a late key never moves the offset back", 54'000, 4'170 + 3'000, 4'170},
        {"no stamp, late: at its handling", 0, 8'000, 8'000},
        {"a clock that went back (the X server's wraps): at its handling", 5, 9'000, 9'000},
        {"and the offset learnt afresh from it", 1'005, 10'500, 10'000},
    };
    keys::EventTimes times;
    for (const Event &e : events) EXPECT_EQ(times.happened(e.stamp, e.now), e.happened) << e.what;
}

}  // namespace
