#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Dragging the window by its background with every button, on Weston.

A Wayland program cannot place its own window: every drag is the compositor's move. That a drag
left nothing behind is shown by the next one, which must start from where the first one ended.
"""
from realwindow import westontest
from realwindow.windowtest import HULL, HULL_MIDDLE, LETTERS, plus


class Drags(westontest.WestonTest):
    def then_drags_from(self, s, origin, button=1):
        """A second drag, which must start from origin: nothing moved the window since."""
        self.drag(s, button, HULL_MIDDLE, self.fit(s, (-70, 50)), origin=origin)

    DRAGS = [  # button, where the press is, the pointer's travel
        (1, HULL, (60, 40)),
        (1, HULL_MIDDLE, (-150, -90)),
        (3, HULL, (60, 40)),
        (3, HULL_MIDDLE, (-150, -90)),
        (2, HULL, (60, 40)),
        (2, HULL_MIDDLE, (60, 130)),
    ]

    def test_every_button_drags_the_window_by_the_pointer_travel(self):
        for button, start, travel in self.DRAGS:
            with self.subTest(button=button, start=start, travel=travel), self.open() as s:
                self.expect_screen(s, "title")
                end = self.drag(s, button, start, self.fit(s, travel))
                self.then_drags_from(s, end, 3 if button == 1 else 1)
                s.park_pointer()
                self.expect_screen(s, "title")

    def test_drags_one_after_another_add_up(self):
        with self.open() as s:
            here = s.position()
            for button, travel in ((1, (100, 40)), (3, (-30, 90)), (2, (-120, -20)), (3, (40, -60))):
                here = self.drag(s, button, HULL, self.fit(s, travel), origin=here)

    def test_the_quiz_moves_too(self):
        with self.open() as s:
            self.go_to(s, "quiz")
            s.park_pointer()
            before = s.window_image()
            end = self.drag(s, 3, HULL, self.fit(s, (90, 60)))
            self.drag(s, 2, HULL_MIDDLE, self.fit(s, (-40, 70)), origin=end)
            s.park_pointer()
            after = s.window_image()
            self.assertEqual(after.tobytes(), before.tobytes(), "the quiz, moved" + s.keep(after, "moved"))

    NEVER_MOVE = [  # the screen, a point on one of its labels or pictures, the button
        ("title", (336, 112), 3),   # the title
        ("title", LETTERS, 1),      # the letters
        ("title", LETTERS, 2),
        ("story", (300, 137), 3),   # a line of the story
        ("quiz", (320, 140), 1),    # the picture
        ("quiz", (320, 140), 3),
    ]

    def test_presses_on_labels_and_pictures_never_move_it(self):
        for screen, point, button in self.NEVER_MOVE:
            with self.subTest(screen=screen, point=point, button=button), self.open() as s:
                self.go_to(s, screen)
                origin = s.position()
                begin = s.absolute(point)
                s.pointer_to(begin, absolute=True)
                s.press(button)
                for i in range(1, 5):
                    s.pointer_to(plus(begin, (120, 80), i / 4), absolute=True)
                s.release(button)
                self.then_drags_from(s, origin, 3 if button == 1 else 1)
                s.park_pointer()
                self.expect_screen(s, screen)

    # Press, travel and release reach Weston at once: whether it still takes the move is its own
    # affair, but once the button is up the window must not go on following the pointer.
    def test_a_quick_drag_leaves_no_move_behind(self):
        for button in (1, 3, 2):
            with self.subTest(button=button), self.open() as s:
                begin = s.absolute(HULL)
                s.pointer_to(begin, absolute=True)
                s.space_from_last_press(button)
                middle, end = plus(begin, (60, 20)), plus(begin, (120, 80))
                s.xdotool("mousedown", button, "mousemove", *middle, "mousemove", *end, "mouseup", button)
                s.pointer_to(plus(end, (60, 40)), absolute=True)
                self.then_drags_from(s, s.settled_position())


if __name__ == "__main__":
    westontest.main()
