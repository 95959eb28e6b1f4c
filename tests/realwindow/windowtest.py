# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the window tests share: the program under test, a session per case, and the checks that
wait for the window to get where it should."""
import argparse
import os
import signal
import sys
import tempfile
import time
import unittest

from realwindow import screenview
from realwindow import windowsession

PROGRAM = None
ARTIFACTS = None
SKIPPED = 77

# Places in the window (window pixels).
LETTERS = (560, 380)          # in the hot area of J U G A R
LETTERS_AGAIN = (560, 420)    # the same area, a little lower
MINIMISE = (201, 446)         # the mark on the front wheel's hub
EXIT = (459, 457)             # the X on the rear wheel's hub
HULL = (100, 360)
HULL_MIDDLE = (300, 400)

ROUNDTRIP = None  # the round-trip tool built with the tests
CAPTIONTOOL = None  # draws words as the game's answer names, built with the tests


class SessionTest(unittest.TestCase):
    window_manager = True
    screen = (1280, 1024)  # the X screen's size
    scale = 1  # Qt's scale factor (QT_SCALE_FACTOR)
    # Small text drawn thin and soft, as by Windows' font engine (screenview.features).
    faint_text = False

    def open(self, window_manager=None, screen=None, label=None, scale=None):
        """A session for one case, to be used as `with self.open() as s:`; what is not given is
        the test class's."""
        wm = self.window_manager if window_manager is None else window_manager
        screen = screen or self.screen
        scale = scale or self.scale
        if wm and windowsession.missing_tools(True):
            self.skipTest("no window manager: " + ", ".join(windowsession.missing_tools(True)))
        name = label or self.id().rsplit(".", 2)[-2] + "." + self._testMethodName
        session = windowsession.Session(PROGRAM, wm, screen, ARTIFACTS, name, scale)
        session.roundtrip = ROUNDTRIP
        return session

    def settle(self, s, *other_windows):
        """Waits until everything the test did has been handled, before a check that something
        did not happen."""
        self.assertTrue(s.settle(*other_windows), "no answer to the round trip through the X server\n" + s.describe())

    # -- screens --------------------------------------------------------------------------

    def expect_screen(self, s, screen, timeout=20):
        last = {}

        def shown():
            image = s.window_image()
            last["image"] = image
            return screenview.what_shows(image, self.faint_text)

        try:
            return windowsession.wait_for(shown, lambda v: v[0] == screen, f"waiting for the {screen} screen",
                                       timeout=timeout)
        except AssertionError as e:
            raise AssertionError(str(e) + s.keep(last["image"], f"not-{screen}")) from None

    def still_screen(self, s, screen):
        self.settle(s)
        shown, f = screenview.what_shows(s.window_image(), self.faint_text)
        self.assertEqual(shown, screen, f"the window shows {f}")

    def go_to(self, s, screen):
        """From the title, on to the story or the quiz, as a player would."""
        self.expect_screen(s, "title")
        if screen == "title":
            return
        s.click(LETTERS)
        self.expect_screen(s, "story")
        if screen == "story":
            return
        s.click(LETTERS_AGAIN)
        self.expect_screen(s, "quiz")

    # -- where the window is --------------------------------------------------------------

    def expect_position(self, s, position, what, timeout=30, nudge_at=None):
        """Waits for the window to lie at position; the timeout is only a limit, for a machine that
        is busy with other work. With nudge_at, the pointer is wiggled by a pixel there now and
        then: a window manager that took over the pointer late sees no motion else."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                return windowsession.wait_for(s.position, lambda p: p == position, what,
                                           timeout=1.0 if nudge_at else timeout)
            except AssertionError:
                if not nudge_at:
                    raise
                if time.monotonic() > deadline:
                    raise AssertionError(f"{what}: still {s.position()!r} after {timeout:g} s, "
                                         "the pointer nudged each second") from None
                x, y = nudge_at
                s.pointer_to((x + 1, y), absolute=True)
                s.pointer_to((x, y), absolute=True)

    def still_at(self, s, position, what):
        self.settle(s)
        self.assertEqual(s.position(), position, what)


def plus(a, b, scale=1.0):
    return (a[0] + round(b[0] * scale), a[1] + round(b[1] * scale))


def main():
    global PROGRAM, ARTIFACTS, ROUNDTRIP, CAPTIONTOOL
    parser = argparse.ArgumentParser(description="Window tests of the game in a private X server.")
    parser.add_argument("--program", required=True, help="the game to run")
    parser.add_argument("--artifacts", default=os.path.join(tempfile.gettempdir(), "ondileta-x11-failures"),
                        help="where pictures of failures go")
    parser.add_argument("--roundtrip", required=True, help="the round-trip tool built with the tests")
    parser.add_argument("--captiontool", help="the tool that draws answer names, built with the tests")
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    ROUNDTRIP = os.path.abspath(args.roundtrip)
    CAPTIONTOOL = os.path.abspath(args.captiontool) if args.captiontool else None
    ARTIFACTS = args.artifacts
    missing = windowsession.missing_tools(False)
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        sys.exit(SKIPPED)
    if not os.access(PROGRAM, os.X_OK):
        sys.exit(f"no program at {PROGRAM}")
    # A test run that is stopped still ends its X servers.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(1))
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
