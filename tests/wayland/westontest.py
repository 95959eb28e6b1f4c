"""What the Weston tests share: the program under test, a session per case, and the command line."""
import argparse
import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))

import x11test  # noqa: E402
from x11test import plus  # noqa: E402
import westonsession  # noqa: E402
from westonsession import OUTPUT, WIDTH, HEIGHT  # noqa: E402

PROGRAM = None
ARTIFACTS = None
SHAPETOOL = None


class WestonTest(x11test.SessionTest):
    nested = True

    def open(self, label=None):
        """A session for one case, to be used as `with self.open() as s:`."""
        name = label or self.id().rsplit(".", 2)[-2] + "." + self._testMethodName
        return westonsession.WestonSession(PROGRAM, self.nested, ARTIFACTS, name)

    def drag(self, s, button, start, travel, origin=None, steps=8):
        """Presses at a window point, takes the pointer along in steps and lets go, checking on the
        way that the window keeps up with the pointer; the window is taken to lie at origin, where
        that is given. Returns the window's new place."""
        origin = origin or s.position()
        begin = s.absolute(start, origin)
        s.pointer_to(begin, absolute=True)
        s.press(button)
        here = begin
        for i in range(1, steps + 1):
            here = plus(begin, travel, i / steps)
            s.pointer_to(here, absolute=True)
            if i in (steps // 2, steps):
                # Weston takes the window along from the first motion after it got the request.
                self.expect_position(s, plus(origin, travel, i / steps),
                                     f"button {button}: the window after {i} of {steps} steps", nudge_at=here)
        s.release(button)
        end = plus(origin, travel)
        self.expect_position(s, end, f"button {button}: the window after the release")
        s.pointer_to(plus(here, (37, -23)), absolute=True)
        return end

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
        sys.exit(x11test.SKIPPED)
    if not os.access(PROGRAM, os.X_OK):
        sys.exit(f"no program at {PROGRAM}")
    # A test run that is stopped still ends its servers.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(1))
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
