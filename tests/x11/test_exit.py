#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The X on the rear wheel's hub ends the program at once, with status 0, whatever it shows."""

from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowtest import EXIT, HULL_MIDDLE


class Exit(windowtest.SessionTest):
    def expect_exit(self, s):
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status",
                                     timeout=15)
        self.assertEqual(status, 0, s.log("program.log"))
        windowsession.wait_for(s.windows_named, lambda ws: ws == [], "windows named Ondileta after the exit")

    def expect_running(self, s):
        self.settle(s)
        self.assertIsNone(s.game.poll(), "the program ended")
        self.assertEqual(s.geometry().map_state, "IsViewable")

    CASES = [  # window manager, the screen shown
        (True, "title"),
        (True, "story"),
        (True, "quiz"),
        (False, "title"),
        (False, "story"),
        (False, "quiz"),
    ]

    def test_the_mark_ends_the_program(self):
        for wm, screen in self.CASES:
            with self.subTest(window_manager=wm, screen=screen), self.open(wm) as s:
                self.go_to(s, screen)
                s.click(EXIT)
                self.expect_exit(s)

    def test_every_corner_of_the_mark_ends_it(self):
        for point in ((451, 448), (468, 448), (451, 466), (468, 466)):
            with self.subTest(point=point), self.open() as s:
                s.click(point)
                self.expect_exit(s)

    def test_the_mark_still_ends_it_after_a_move(self):
        with self.open() as s:
            window = s.position()
            origin = s.absolute(HULL_MIDDLE)
            s.pointer_to(origin, absolute=True)
            s.press(3)
            for i in range(1, 5):
                s.pointer_to(windowtest.plus(origin, (-80, -60), i / 4), absolute=True)
            s.release(3)
            self.expect_position(s, windowtest.plus(window, (-80, -60)), "after the drag")
            s.click(EXIT)
            self.expect_exit(s)

    OTHER_PRESSES = [  # point, button
        (EXIT, 3),
        (EXIT, 2),
        ((448, 457), 1),   # beside the mark, on the hub
        ((471, 457), 1),
    ]

    def test_other_presses_leave_it_running(self):
        for point, button in self.OTHER_PRESSES:
            with self.subTest(point=point, button=button), self.open() as s:
                s.click(point, button)
                self.expect_running(s)

    def test_a_press_that_leaves_the_mark_is_no_click(self):
        with self.open() as s:
            s.pointer_to(EXIT)
            s.press(1)
            s.pointer_to(HULL_MIDDLE)
            s.release(1)
            self.expect_running(s)
            s.click(EXIT)
            self.expect_exit(s)


if __name__ == "__main__":
    windowtest.main()
