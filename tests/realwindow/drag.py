# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Dragging the window by a point of its background, the pointer taken along in steps: one helper
for the tests under X11 and under Weston."""
import os
import signal

from realwindow.windowtest import plus


def drag(test, s, button, start, travel, origin=None, steps=8, nudge=False, while_stopped=0):
    """Presses the button at start, a point of the window, takes the pointer along by travel in
    steps and lets go, checking after each step that the window has come along with the pointer.
    The window is taken to lie at origin, where that is given.

    With nudge, the pointer is wiggled where the window is slow to follow: a move that the window
    system took up late sees no motion else. The first while_stopped steps are made while the
    program is stopped, as on a busy machine where it handles the press late.

    Under Qt's scaling by a whole factor the program can place the window only on a grid of that
    many screen pixels, so every step of the pointer is taken to a point of that grid.

    The pointer then moves on a little, no button held. Returns where the window must lie now."""
    origin = origin or s.position()
    begin = s.absolute(start, origin)
    grid = int(s.zoom) if float(s.zoom).is_integer() else 1

    def offset(fraction):
        dx, dy = plus((0, 0), travel, fraction)
        return (grid * round(dx / grid), grid * round(dy / grid))
    s.pointer_to(begin, absolute=True)
    if while_stopped:
        os.kill(s.game.pid, signal.SIGSTOP)
    try:
        s.press(button)
        for i in range(1, steps + 1):
            here = plus(begin, offset(i / steps))
            s.pointer_to(here, absolute=True)
            if i == while_stopped:
                os.kill(s.game.pid, signal.SIGCONT)
            # Each step waits for the window to take it, so that the next starts from there.
            if i >= while_stopped:
                test.expect_position(s, plus(origin, offset(i / steps)),
                                     f"button {button}: the window after {i} of {steps} steps",
                                     nudge_at=here if nudge else None)
    finally:
        if while_stopped:
            os.kill(s.game.pid, signal.SIGCONT)
    s.release(button)
    end = plus(origin, offset(1))
    test.expect_position(s, end, f"button {button}: the window after the release")
    s.pointer_to(plus(here, (37, -23)), absolute=True)
    return end
