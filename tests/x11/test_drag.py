#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Dragging the window by its background, with a window manager (openbox) and without one.

Under openbox the left button's move is the window manager's own; the other buttons, and every
button when no window manager runs, have the program move the window after the pointer. Both run
at Qt's scale factor 1 and 2.
"""

from realwindow import drag, windowtest
from realwindow.windowtest import HULL, HULL_MIDDLE, LETTERS, plus


class Drags:
    """The cases, for either way of running."""

    DRAGS = [  # button, where the press is, the pointer's travel
        (1, HULL, (120, 80)),
        (1, HULL_MIDDLE, (-150, -90)),
        (3, HULL, (120, 80)),
        (3, HULL_MIDDLE, (-150, -90)),
        (2, HULL_MIDDLE, (60, 130)),
    ]

    def drag(self, s, button, start, travel, while_stopped=0):
        """A drag by the background (see realwindow.drag), which must leave nothing behind: once
        the button is up, the pointer takes the window no further. Returns the window's new place."""
        # The left button's move under a window manager is the window manager's own.
        system_move = s.window_manager and button == 1
        end = drag.drag(self, s, button, start, travel, nudge=system_move, while_stopped=while_stopped)
        self.still_at(s, end, f"button {button}: the window once the pointer moves on, released")
        return end

    def test_background_drags_move_the_window_by_the_pointer_travel(self):
        for button, start, travel in self.DRAGS:
            with self.subTest(button=button, start=start, travel=travel), self.open() as s:
                self.expect_screen(s, "title")
                self.drag(s, button, start, travel)
                self.expect_screen(s, "title")

    def test_drags_one_after_another_add_up(self):
        with self.open() as s:
            origin = s.position()
            self.drag(s, 1, HULL, (100, 40))
            self.drag(s, 3, HULL, (-30, 90))
            self.drag(s, 1, HULL_MIDDLE, (-120, -20))
            self.assertEqual(s.position(), plus(origin, (-50, 110)))

    def test_the_quiz_moves_too(self):
        with self.open() as s:
            self.go_to(s, "quiz")
            before = s.window_image()
            self.drag(s, 1, HULL, (90, 60))
            self.drag(s, 3, HULL_MIDDLE, (-40, 70))
            self.assertEqual(s.window_image().tobytes(), before.tobytes(), "the quiz, moved")

    # A press that the program handles only once the pointer has gone on: the window still keeps
    # the place of the press under the pointer, all the way.
    def test_a_press_handled_late_drags_by_the_whole_travel(self):
        for button in (1, 3):
            with self.subTest(button=button), self.open() as s:
                self.drag(s, button, HULL, (120, 80), while_stopped=3)
                self.drag(s, button, HULL_MIDDLE, (-60, 40))

    NEVER_MOVE = [  # the screen, a point on one of its labels or pictures, the button
        ("title", (336, 112), 1),   # the title
        ("title", (336, 112), 3),
        ("title", LETTERS, 1),      # the letters
        ("story", (300, 137), 1),   # a line of the story
        ("story", (300, 137), 3),
        ("quiz", (320, 140), 1),    # the picture
        ("quiz", (320, 140), 3),
        ("quiz", (557, 368), 1),    # the caption Aciertos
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
                self.still_at(s, origin, "while the button is held")
                s.release(button)
                self.still_at(s, origin, "after the release")
                self.expect_screen(s, screen)
                # The background still drags afterwards.
                self.drag(s, 3 if button == 1 else 1, HULL, (50, 50))

    def quick_drag(self, s, button, start, travel):
        """Press, travel and release all at once, before the program sees the press."""
        begin = s.absolute(start)
        s.pointer_to(begin, absolute=True)
        s.space_from_last_press(button)
        middle, end = plus(begin, travel, 0.5), plus(begin, travel)
        s.xdotool("mousedown", button, "mousemove", *middle, "mousemove", *end, "mouseup", button)
        return end

    # The program's own move: the travel counts from where the button went down, even when the
    # pointer is far from there by the time the program handles the press.
    def test_a_quick_drag_counts_from_the_press(self):
        for button in self.QUICK_BUTTONS:
            with self.subTest(button=button), self.open() as s:
                origin = s.position()
                end = self.quick_drag(s, button, HULL, (120, 80))
                self.expect_position(s, plus(origin, (120, 80)), "after a quick drag")
                s.pointer_to(plus(end, (60, 40)), absolute=True)
                self.still_at(s, plus(origin, (120, 80)), "the pointer moves on with no button held")
                self.drag(s, 1, HULL, (-70, -50))
                self.drag(s, 3, HULL, (40, -30))


class DragUnderWindowManager(Drags, windowtest.SessionTest):
    window_manager = True
    QUICK_BUTTONS = (3, 2)

    # Press, travel and release reach the program at once: by the time it hands the move to the
    # window manager the button is up, and the window must not go on following the pointer.
    def test_a_quick_left_drag_leaves_no_move_behind(self):
        with self.open() as s:
            end = self.quick_drag(s, 1, HULL, (120, 80))
            self.settle(s)
            moved = s.position()
            s.pointer_to(plus(end, (60, 40)), absolute=True)
            self.still_at(s, moved, "the pointer moves on with no button held")
            self.drag(s, 1, HULL, (-70, -50))
            self.drag(s, 3, HULL, (40, -30))


class DragWithoutWindowManager(Drags, windowtest.SessionTest):
    window_manager = False
    QUICK_BUTTONS = (1, 3)



# The same cases at Qt's scale factor 2, on a screen large enough for the window at twice its
# size: the window's places and the pointer's are in the screen's pixels, and so must be the move
# the program asks of the window manager or makes itself.
class DragUnderWindowManagerAtScale2(DragUnderWindowManager):
    scale = 2
    screen = (2560, 2048)


class DragWithoutWindowManagerAtScale2(DragWithoutWindowManager):
    scale = 2
    screen = (2560, 2048)


if __name__ == "__main__":
    windowtest.main()
