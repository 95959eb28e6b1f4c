// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window starts, on screens of every size and with panels on any side.
#include "printers.h"
#include "forms/form.h"
#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    const char *what;
    // The whole screen, and the part of it that panels leave free. Both are in desktop
    // coordinates, so a second screen can start at x 1280.
    QRect screen, available;
    QPoint expected;
};

TEST(StartingPlace, CentredWhereItFitsTopLeftInTheFreeAreaWhereItDoesNot)
{
    const QSize window(610, 504);
    // Each axis is settled by itself. Centring uses the whole screen: with the panel below, y is
    // (600 - 504) / 2 = 48, where the free height would give 28. An axis without room takes the
    // free area's edge, as x 60 beside the left panel.
    const PlaceCase cases[] = {
        {"a large screen", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {335, 260}},
        {"just its size", {0, 0, 610, 504}, {0, 0, 610, 504}, {0, 0}},
        {"too low", {0, 0, 640, 480}, {0, 0, 640, 480}, {15, 0}},
        {"too low, wide enough", {0, 0, 800, 480}, {0, 0, 800, 480}, {95, 0}},
        {"too narrow and too low", {0, 0, 500, 400}, {0, 0, 500, 400}, {0, 0}},
        {"a panel on top takes the room", {0, 0, 1280, 560}, {0, 80, 1280, 480}, {335, 80}},
        {"a panel below, room left above it", {0, 0, 1280, 600}, {0, 0, 1280, 560}, {335, 48}},
        {"a panel on the left", {0, 0, 640, 1024}, {60, 0, 580, 1024}, {60, 260}},
        {"a second screen to the right", {1280, 0, 800, 480}, {1280, 0, 800, 480}, {1375, 0}},
    };
    for (const PlaceCase &c : cases)
        EXPECT_EQ(forms::startingPlace(window, c.screen, c.available), c.expected) << c.what;
}

}  // namespace
