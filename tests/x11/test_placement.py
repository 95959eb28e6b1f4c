#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the window starts: centred on a screen that holds it, and on one that does not, with its
top-left corner in the screen's free area, so that the mast's head is never off the top."""
import re
import shutil

from realwindow import windowsession
from realwindow import windowtest

PANEL = 80  # the height of a panel along the screen's top


def add_panel(s):
    """A window along the top that keeps the space below it free of others, as a desktop's panel."""
    width = s.screen[0]
    panel = s.start_helper(["xclock", "-geometry", f"{width}x{PANEL}+0+0"], "panel.log")
    window = windowsession.wait_for(lambda: s.windows_named("xclock"), lambda ws: len(ws) == 1,
                                 "the panel's window")[0]
    s.x("xprop", "-id", hex(window), "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set", "_NET_WM_STRUT_PARTIAL",
        f"0, 0, {PANEL}, 0, 0, 0, 0, 0, 0, {width - 1}, 0, 0")
    windowsession.wait_for(lambda: s.xprop_root("_NET_WORKAREA"),
                        lambda text: re.search(rf"=\s*0, {PANEL}, {width}, ", text),
                        "the window manager leaving the panel out of the work area")
    return panel


class Placement(windowtest.SessionTest):
    CASES = [  # window manager, screen, Qt's scale factor, a panel on top, the window's place
        (True, (640, 480), 1, False, (15, 0)),
        (False, (640, 480), 1, False, (15, 0)),
        (True, (800, 480), 1, False, (95, 0)),
        (False, (800, 480), 1, False, (95, 0)),
        (True, (1280, 800), 2, False, (30, 0)),
        (True, (1280, 560), 1, True, (335, PANEL)),
        (True, (1280, 1024), 1, True, (335, 260)),
    ]

    def test_the_window_starts_on_the_screen(self):
        for wm, screen, scale, panel, place in self.CASES:
            with self.subTest(window_manager=wm, screen=screen, scale=scale, panel=panel):
                session = self.open(wm, screen, scale=scale)
                if panel:
                    if shutil.which("xclock") is None:
                        self.skipTest("no xclock (x11-apps) to stand for a panel")
                    session.before_program.append(add_panel)
                with session as s:
                    self.assertEqual(s.position(), place)
                    self.expect_screen(s, "title")


if __name__ == "__main__":
    windowtest.main()
