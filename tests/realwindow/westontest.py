# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Weston tests share: the program under test, a session per case, and the command line."""
import argparse
import os
import signal
import sys
import tempfile
import unittest

from realwindow import drag, windowtest
from realwindow import westonsession
from realwindow.westonsession import OUTPUT, WIDTH, HEIGHT

PROGRAM = None
ARTIFACTS = None
SHAPETOOL = None


class WestonTest(windowtest.SessionTest):
    nested = True

    def open(self, label=None):
        """A session for one case, to be used as `with self.open() as s:`."""
        name = label or self.id().rsplit(".", 2)[-2] + "." + self._testMethodName
        return westonsession.WestonSession(PROGRAM, self.nested, ARTIFACTS, name)

    def drag(self, s, button, start, travel, origin=None):
        """A drag by the background (see realwindow.drag); the window is taken to lie at origin,
        where that is given. Every move is Weston's own, taken up at its first motion after the
        request. Returns the window's new place."""
        return drag.drag(self, s, button, start, travel, origin=origin, nudge=True)

    def fit(self, s, travel):
        """The travel, turned round on either axis where it would take the window off the output:
        Weston puts a new window where it likes."""
        x, y = s.position()
        dx, dy = travel
        if not 0 <= x + dx <= OUTPUT[0] - WIDTH:
            dx = -dx
        if not 0 <= y + dy <= OUTPUT[1] - HEIGHT:
            dy = -dy
        return (dx, dy)


def main():
    global PROGRAM, ARTIFACTS, SHAPETOOL
    parser = argparse.ArgumentParser(description="Window tests of the game as a client of its own Weston.")
    parser.add_argument("--program", required=True, help="the game to run")
    parser.add_argument("--shapetool", help="the tool that prints the program's region")
    parser.add_argument("--artifacts", default=os.path.join(tempfile.gettempdir(), "ondileta-wayland-failures"),
                        help="where pictures of failures go")
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    ARTIFACTS = args.artifacts
    SHAPETOOL = args.shapetool and os.path.abspath(args.shapetool)
    missing = westonsession.missing_tools(nested=True)
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        sys.exit(windowtest.SKIPPED)
    if not os.access(PROGRAM, os.X_OK):
        sys.exit(f"no program at {PROGRAM}")
    # A test run that is stopped still ends its servers.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(1))
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
