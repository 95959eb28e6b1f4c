#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The hand pointer over the marks and the letters, as the X server shows it: as large as the
window's scale makes its 32-pixel picture, with the hot spot at the picture's centre, so that a
click lands where the hand's middle points."""
import argparse
import sys

from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowtest import EXIT, HULL, LETTERS, MINIMISE

CURSORTOOL = None
HAND = 32  # the design's hand, in pixels


class Pointer(windowtest.SessionTest):
    CASES = [  # Qt's scale factor, the screen's dots per inch, what Qt is told besides
        (1, 96, {}),
        (1.5, 96, {}),
        (2, 96, {}),
        (1, 144, {"QT_ENABLE_HIGHDPI_SCALING": "0"}),
    ]

    def cursor(self, s):
        width, height, x, y, left, top, right, bottom = (int(v) for v in s.x(CURSORTOOL).split())
        return {"size": (width, height), "hot": (x, y), "drawn": (left, top, right, bottom)}

    def test_the_hand_is_drawn_at_the_window_scale_with_its_hot_spot_at_its_centre(self):
        for scale, dpi, env in self.CASES:
            with self.subTest(scale=scale, dpi=dpi):
                session = windowsession.Session(windowtest.PROGRAM, False, artifacts=windowtest.ARTIFACTS,
                                             label=f"pointer-{scale}-{dpi}", scale=scale, dpi=dpi, env=env)
                with session as s:
                    s.pointer_to(HULL)
                    plain = windowsession.wait_for(lambda: self.cursor(s), lambda c: True, "the pointer")
                    side = round(HAND * s.zoom)
                    for point in (MINIMISE, EXIT, LETTERS):
                        s.pointer_to(point)
                        hand = windowsession.wait_for(lambda: self.cursor(s), lambda c: c != plain,
                                                   f"the hand over {point}")
                        self.assertEqual(hand["size"], (side, side), f"the hand's size over {point}")
                        self.assertEqual(hand["hot"], (side // 2, side // 2), f"the hot spot over {point}")
                        left, top, right, bottom = hand["drawn"]
                        self.assertGreaterEqual(right - left, side * 3 // 4, f"the hand's drawing: {hand}")
                        self.assertGreaterEqual(bottom - top, side * 3 // 4, f"the hand's drawing: {hand}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--cursortool", required=True, help="the cursor tool built with the tests")
    args, rest = parser.parse_known_args()
    CURSORTOOL = args.cursortool
    sys.argv[1:] = rest
    windowtest.main()
