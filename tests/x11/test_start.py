#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's start under conditions of the machine: a process that may start no more threads
plays on, silent; Qt's debug output asked for at start comes through."""
import argparse
import os
import sys

from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowsession import ANSWER
from realwindow.wholegame import SLOTS, ACIERTOS, FALLOS, pixels_of, score_pixels

REFUSETHREADS = None  # the library that refuses std::thread its threads
REFUSED = "refusethreads: a thread refused"


class StartUp(windowtest.SessionTest):
    def test_no_thread_to_be_had(self):
        """The face is looked up on the game's own thread and the sound stays off; the game plays."""
        session = self.open()
        session.env["LD_PRELOAD"] = REFUSETHREADS
        asan = session.env.get("ASAN_OPTIONS")
        session.env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
        with session as s:
            self.expect_screen(s, "title")
            windowsession.wait_for(lambda: s.log("program.log").count(REFUSED), lambda n: n >= 1,
                                "the thread for the face refused")
            self.go_to(s, "quiz")
            # A name stepped to is said: the player wants its thread for that, if not before.
            before = s.window_image()
            plain = len(pixels_of(before, SLOTS["left"], ANSWER))
            s.xdotool("key", "--clearmodifiers", "Tab")
            windowsession.wait_for(lambda: len(pixels_of(s.window_image(), SLOTS["left"], ANSWER)),
                                lambda n: n > plain + 60, "the mark round the left slot's name")
            windowsession.wait_for(lambda: s.log("program.log").count(REFUSED), lambda n: n >= 2,
                                "the thread for the sound refused")
            # Sounds asked for with no thread: a miss and more steps, all answered.
            s.xdotool("key", "--clearmodifiers", "Right")
            s.click((418, 191))
            self.settle(s)
            image = s.window_image()
            self.assertIsNone(s.game.poll(), "the program ended:\n" + s.log("program.log"))
            self.assertNotEqual(score_pixels(image, FALLOS), score_pixels(before, FALLOS),
                                "a click on a wrong name counted no miss" + s.keep(image, "no-miss"))
            self.assertEqual(score_pixels(image, ACIERTOS), score_pixels(before, ACIERTOS))
            self.assertNotIn("terminate", s.log("program.log"))
            s.xdotool("key", "--clearmodifiers", "ctrl+q")
            status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status")
            self.assertEqual(status, 0, s.log("program.log"))

    def test_plugin_debug_output_comes_through(self):
        """With QT_DEBUG_PLUGINS=1 the platform plugin's search, made while Qt starts, is printed."""
        session = self.open(window_manager=False)
        session.env["QT_DEBUG_PLUGINS"] = "1"
        with session as s:
            self.expect_screen(s, "title")
            log = s.log("program.log")
            # Looked for only while Qt starts: the folder of platform plugins and the one taken.
            self.assertIn('/platforms" ...', log, "the search for the platform plugin:\n" + log[:3000])
            self.assertIn("platforms/libqxcb.so", log)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--refusethreads", required=True, help="the library that refuses threads")
    args, rest = parser.parse_known_args()
    REFUSETHREADS = os.path.abspath(args.refusethreads)
    sys.argv[1:] = rest
    windowtest.main()
