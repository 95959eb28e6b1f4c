#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The letters J U G A R lead from the title to the story, and from the story to the quiz."""
from realwindow import windowtest
from realwindow.windowtest import LETTERS, LETTERS_AGAIN


class Screens(windowtest.SessionTest):
    def test_letters_open_the_story_then_the_quiz(self):
        for wm in (True, False):
            with self.subTest(window_manager=wm), self.open(wm) as s:
                self.expect_screen(s, "title")
                s.click(LETTERS)
                self.expect_screen(s, "story")
                s.click(LETTERS_AGAIN)
                self.expect_screen(s, "quiz")

    # The hot area is x 544..576, y 352..440.
    HOT_AREA = [(544, 352), (576, 352), (544, 440), (576, 440), (560, 396)]

    def test_every_corner_of_the_hot_area_answers(self):
        for point in self.HOT_AREA:
            with self.subTest(point=point), self.open() as s:
                self.expect_screen(s, "title")
                s.click(point)
                self.expect_screen(s, "story")
                s.click(point)
                self.expect_screen(s, "quiz")

    NOTHING_HAPPENS = [  # point, button
        ((541, 396), 1),   # beside the letters, on the cloth
        ((579, 396), 1),
        ((560, 349), 1),   # above J
        ((560, 443), 1),   # below R
        (LETTERS, 3),      # the letters, with another button than the left
        (LETTERS, 2),
    ]

    def test_other_presses_leave_the_title(self):
        for point, button in self.NOTHING_HAPPENS:
            with self.subTest(point=point, button=button), self.open() as s:
                self.expect_screen(s, "title")
                s.click(point, button)
                self.still_screen(s, "title")
                # and the letters still answer afterwards
                s.click(LETTERS)
                self.expect_screen(s, "story")

    def test_a_press_that_leaves_the_letters_is_no_click(self):
        with self.open() as s:
            self.expect_screen(s, "title")
            s.pointer_to(LETTERS)
            s.press(1)
            s.pointer_to((300, 400))
            s.release(1)
            self.still_screen(s, "title")

    def test_a_double_click_on_the_letters_opens_only_the_story(self):
        with self.open() as s:
            self.expect_screen(s, "title")
            s.pointer_to(LETTERS)
            s.xdotool("click", "--repeat", 2, "--delay", 80, 1)
            self.expect_screen(s, "story")
            self.still_screen(s, "story")
            s.click(LETTERS_AGAIN)
            self.expect_screen(s, "quiz")


if __name__ == "__main__":
    windowtest.main()
