#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game, as a child would play it: the title, the story, the 35 questions answered (with a
few wrong answers on the way), and the end with the score; then the X ends the program. With and
without openbox, at Qt's scale factor 1 and 2."""

from realwindow import windowtest
from realwindow import wholegame


class FullGame(wholegame.WholeGame):
    RUNS = [  # window manager, Qt's scale factor
        (True, 1),
        (False, 1),
        (True, 2),
        (False, 2),
    ]

    def test_the_whole_game(self):
        for wm, scale in self.RUNS:
            label = f"FullGame-{'openbox' if wm else 'no-wm'}-scale-{scale}"
            with self.subTest(window_manager=wm, scale=scale), self.open(wm, label=label, scale=scale) as s:
                self.play(s)


if __name__ == "__main__":
    windowtest.main()
