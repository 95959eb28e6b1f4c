#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The minimise and exit marks on Weston.

Weston takes a minimised window off the output, with nothing to show for it but its window
switcher (Super+Tab), which brings it back where it was. The exit mark ends the program with
status 0.
"""
from realwindow import westontest
from realwindow import windowsession
from realwindow.windowtest import EXIT, HULL, LETTERS, LETTERS_AGAIN, MINIMISE


class Marks(westontest.WestonTest):
    NEXT = {"title": (LETTERS, "story"), "story": (LETTERS_AGAIN, "quiz")}

    def test_minimise_and_switch_back(self):
        for screen in ("title", "story", "quiz"):
            with self.subTest(screen=screen), self.open() as s:
                self.go_to(s, screen)
                s.park_pointer()
                (view,) = s.game_views()
                before = s.window_image()
                s.click(MINIMISE)
                windowsession.wait_for(s.game_views, lambda vs: vs == [], "the window off the output")
                self.assertIsNone(s.game.poll(), "the program ended")
                s.xdotool("key", "super+Tab")
                back = windowsession.wait_for(s.game_views, lambda vs: len(vs) == 1, "the window back")
                self.assertEqual(back[0].position, view.position, "where the window was")
                s.park_pointer()
                try:
                    windowsession.wait_for(lambda: s.window_image().tobytes(), lambda b: b == before.tobytes(),
                                        "the window's picture once back", timeout=10)
                except AssertionError:
                    raise AssertionError(f"the {screen} screen changed across the minimise"
                                         + s.keep(s.window_image(), "back") + s.keep(before, "before"))
                if screen in self.NEXT:
                    point, following = self.NEXT[screen]
                    s.click(point)
                    self.expect_screen(s, following)

    def expect_exit(self, s):
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status",
                                     timeout=15)
        self.assertEqual(status, 0, s.log("program.log"))
        self.assertEqual(s.game_views(), [], "the window after the exit")

    def test_the_exit_mark_ends_the_program(self):
        for screen in ("title", "story", "quiz"):
            with self.subTest(screen=screen), self.open() as s:
                self.go_to(s, screen)
                s.click(EXIT)
                self.expect_exit(s)

    def test_the_exit_mark_still_ends_it_after_a_move(self):
        for button in (1, 3):
            with self.subTest(button=button), self.open() as s:
                self.drag(s, button, HULL, self.fit(s, (-80, -60)))
                s.click(EXIT)
                self.expect_exit(s)


if __name__ == "__main__":
    westontest.main()
