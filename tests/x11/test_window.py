#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as it first appears: centred on the screen, without a frame, named Ondileta."""
from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowsession import CLOTH, SAIL, near


class Appearance(windowtest.SessionTest):
    CASES = [  # window manager, screen size
        (True, (1280, 1024)),
        (False, (1280, 1024)),
        (True, (1024, 768)),
        (False, (1920, 1080)),
    ]

    def test_centred_without_frame_and_named(self):
        for wm, screen in self.CASES:
            with self.subTest(window_manager=wm, screen=screen), self.open(wm, screen) as s:
                g = s.geometry()
                self.assertEqual(g.size, (windowsession.WIDTH, windowsession.HEIGHT))
                self.assertEqual(g.position, ((screen[0] - g.width) // 2, (screen[1] - g.height) // 2),
                                 "centred on the screen")
                self.assertEqual(g.border, 0)

                # Whatever holds the window on the screen (a frame, under a window manager) is the
                # window's own size and place: no title bar, no border.
                top = s.geometry(s.top_level())
                self.assertEqual((top.x, top.y, top.width, top.height), (g.x, g.y, g.width, g.height),
                                 "the top-level window around the game's window")
                self.assertEqual(top.border, 0)
                if wm:
                    self.assertEqual(s.wm_state(), "Normal", "a window the window manager looks after")
                extents = s.xprop("_NET_FRAME_EXTENTS")
                if "=" in extents:
                    self.assertEqual(extents.split("=")[1].split(), ["0,", "0,", "0,", "0"])

                self.assertEqual(s.text_property("WM_NAME"), "Ondileta")
                self.assertEqual(s.text_property("_NET_WM_NAME"), "Ondileta")

                # The boat shows at the window's place on the screen.
                shot = s.screenshot()
                at = lambda p: shot.getpixel((g.x + p[0], g.y + p[1]))
                self.assertTrue(near(at((350, 150)), SAIL, 8), f"sail {at((350, 150))}")
                for p in ((536, 400), (580, 400)):
                    self.assertTrue(near(at(p), CLOTH, 8), f"cloth at {p}: {at(p)}")


if __name__ == "__main__":
    windowtest.main()
