#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The minimise mark on the front wheel's hub iconifies the window; restored, it shows what it showed."""

from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowtest import LETTERS, LETTERS_AGAIN, MINIMISE


class Minimise(windowtest.SessionTest):
    window_manager = True

    def expect_state(self, s, state, map_state):
        windowsession.wait_for(lambda: (s.wm_state(), s.geometry().map_state), lambda v: v == (state, map_state),
                            "WM_STATE and map state")

    def restore(self, s, how):
        if how == "activate":
            s.xdotool("windowactivate", hex(s.window_id))
        else:
            s.xdotool("windowmap", hex(s.window_id))
        self.expect_state(s, "Normal", "IsViewable")

    CASES = [  # the screen shown, how it is brought back
        ("title", "activate"),
        ("title", "map"),
        ("story", "activate"),
        ("quiz", "activate"),
        ("quiz", "map"),
    ]

    NEXT = {"title": (LETTERS, "story"), "story": (LETTERS_AGAIN, "quiz")}

    def test_minimise_and_restore(self):
        for screen, how in self.CASES:
            with self.subTest(screen=screen, restore=how), self.open() as s:
                self.go_to(s, screen)
                position, before = s.position(), s.window_image()
                s.click(MINIMISE)
                self.expect_state(s, "Iconic", "IsUnMapped")
                self.restore(s, how)
                self.assertEqual(s.position(), position)
                try:
                    windowsession.wait_for(lambda: s.window_image().tobytes(), lambda b: b == before.tobytes(),
                                        "the window's picture after the restore", timeout=10)
                except AssertionError:
                    raise AssertionError(f"the {screen} screen changed across the minimise"
                                         + s.keep(s.window_image(), "restored") + s.keep(before, "before"))
                # and the game goes on from there
                if screen in self.NEXT:
                    point, following = self.NEXT[screen]
                    s.click(point)
                    self.expect_screen(s, following)

    def test_minimising_twice(self):
        with self.open() as s:
            for _ in range(2):
                s.click(MINIMISE)
                self.expect_state(s, "Iconic", "IsUnMapped")
                self.restore(s, "activate")
            self.expect_screen(s, "title")

    PRESSES = [  # point, button, whether it minimises
        ((192, 437), 1, True),    # the mark's corners
        ((210, 455), 1, True),
        ((210, 437), 1, True),
        (MINIMISE, 3, False),     # other buttons
        (MINIMISE, 2, False),
        ((189, 446), 1, False),   # beside the mark, on the hub
        ((213, 446), 1, False),
    ]

    def test_only_a_left_click_on_the_mark_minimises(self):
        for point, button, minimises in self.PRESSES:
            with self.subTest(point=point, button=button), self.open() as s:
                s.click(point, button)
                if minimises:
                    self.expect_state(s, "Iconic", "IsUnMapped")
                else:
                    self.settle(s)
                    self.assertEqual((s.wm_state(), s.geometry().map_state), ("Normal", "IsViewable"))

    def test_a_press_that_leaves_the_mark_is_no_click(self):
        with self.open() as s:
            s.pointer_to(MINIMISE)
            s.press(1)
            s.pointer_to((300, 400))
            s.release(1)
            self.settle(s)
            self.assertEqual(s.wm_state(), "Normal")


class MinimiseWithoutWindowManager(windowtest.SessionTest):
    """With no window manager nothing iconifies the window: it stays on the screen, in the normal
    state, and its height is held as before."""
    window_manager = False

    def expect_height_held(self, s, what):
        s.xdotool("windowsize", hex(s.window_id), windowsession.WIDTH, 300)
        windowsession.wait_for(lambda: s.geometry().size, lambda size: size == (windowsession.WIDTH, windowsession.HEIGHT),
                            f"{what}: the height back after a resize to 300")

    def test_the_mark_leaves_the_window_normal_and_its_height_held(self):
        for screen in ("title", "quiz"):
            with self.subTest(screen=screen), self.open() as s:
                self.go_to(s, screen)
                self.expect_height_held(s, "before the minimise")
                for attempt in range(2):
                    s.click(MINIMISE)
                    self.expect_height_held(s, f"after minimise {attempt + 1}")
                    self.assertEqual(s.geometry().map_state, "IsViewable")
                    self.assertNotEqual(s.wm_state(), "Iconic")
                    self.expect_screen(s, screen)
                if screen == "title":
                    s.click(LETTERS)
                    self.expect_screen(s, "story")


if __name__ == "__main__":
    windowtest.main()
