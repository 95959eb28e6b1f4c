#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the Windows game's words go, under Wine: to the output it was given; started as the shell
starts it, with no console, what it says on standard error into the log in the user's Ondileta
folder and its answer to --version in a box; and the exit mark ends it with status 0.

    test_windowsstart.py --program STAGE/ondileta.exe --detached BUILD/tests/windows/ondileta-detached.exe
"""
import argparse
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from realwindow import windowsession  # noqa: E402
from windows.winesession import WinePrefix  # noqa: E402

ARGS = None
PREFIX = None
EXIT_MARK = (460, 457)  # the X on the rear wheel, in window pixels
BAD_SETTING = "colour=blue\n"  # a line the settings reader names and passes over


def version():
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "CMakeLists.txt")) as f:
        for line in f:
            if line.startswith("project(Ondileta VERSION "):
                return line.split()[2]
    raise AssertionError("no version in CMakeLists.txt")


class ShellStart:
    """An X server with openbox, and the game started in it with no console."""

    def __init__(self, *arguments):
        self.session = windowsession.Session("wine", env=PREFIX.env, label="windows-start")
        # The program is named to Windows as Windows names it; the starter finds the C++ runtime
        # beside the game.
        self.session.arguments = [ARGS.detached, PREFIX.windows_path(ARGS.program), *arguments]

    def __enter__(self):
        session = self.session
        session._start_server()
        session._start_window_manager()
        session.game = session._spawn([session.program, *session.arguments], "program.log")
        return session

    def __exit__(self, *exc):
        self.session.close()


class WindowsStartTest(unittest.TestCase):
    def setUp(self):
        self.folder = os.path.join(PREFIX.user_folder("AppData/Roaming"), "Ondileta")
        os.makedirs(self.folder, exist_ok=True)
        self.log = os.path.join(self.folder, "ondileta.log")
        for name in ("ondileta.log", "ondileta.conf"):
            if os.path.exists(os.path.join(self.folder, name)):
                os.remove(os.path.join(self.folder, name))

    def test_an_output_given_is_written_into(self):
        result = subprocess.run(["wine", ARGS.program, "--version"], env=PREFIX.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        self.assertEqual(result.stdout.decode().strip(), f"ondileta {version()}")
        self.assertFalse(os.path.exists(self.log), "a log is kept where the output was given")

    def test_with_no_console_the_warnings_go_to_the_log_and_the_exit_mark_ends_with_0(self):
        with open(os.path.join(self.folder, "ondileta.conf"), "w") as f:
            f.write(BAD_SETTING)
        with ShellStart() as session:
            session.window_id = session.wait_for_window(timeout=120)
            # The settings are read before the window opens: the line is in the log by now.
            self.assertTrue(os.path.exists(self.log), "no log in the user's Ondileta folder")
            with open(self.log, "rb") as f:
                said = f.read().decode(errors="replace")
            self.assertIn("ondileta.conf: line 1: colour", said)
            self.assertIn("\r\n", said, "the log's lines end as Notepad reads them")
            session.click(EXIT_MARK)
            self.assertEqual(session.game.wait(timeout=60), 0, session.log("program.log"))

    def test_with_no_console_the_answer_to_version_is_a_box(self):
        with ShellStart("--version") as session:
            def boxes():
                if session.game.poll() is not None:
                    raise AssertionError(f"ended with {session.game.returncode} before any box")
                return [w for w in session.windows_named("Ondileta")
                        if session.geometry(w).map_state == "IsViewable"]
            found = windowsession.wait_for(boxes, lambda ws: len(ws) == 1, "a box named Ondileta", timeout=120)
            width, height = session.geometry(found[0]).size
            self.assertTrue(width < windowsession.WIDTH and height < windowsession.HEIGHT, f"{width}x{height}: not a box")
            session.xdotool("windowactivate", "--sync", found[0])
            session.xdotool("key", "Return")
            self.assertEqual(session.game.wait(timeout=60), 0, session.log("program.log"))


def main():
    global ARGS, PREFIX
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="ondileta.exe in the folder the Windows build makes")
    parser.add_argument("--detached", required=True, help="ondileta-detached.exe of the Windows build")
    ARGS, rest = parser.parse_known_args()
    ARGS.program = os.path.abspath(ARGS.program)
    ARGS.detached = os.path.abspath(ARGS.detached)
    with tempfile.TemporaryDirectory(prefix="ondileta-windows-start-") as folder:
        PREFIX = WinePrefix(folder, [os.path.dirname(ARGS.program)])
        program = unittest.main(argv=[sys.argv[0], *rest], exit=False)
        PREFIX.wait_for_wineserver()
    sys.exit(not program.result.wasSuccessful())


if __name__ == "__main__":
    main()
