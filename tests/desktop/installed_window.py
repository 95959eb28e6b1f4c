#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""An installed game in its own X server under openbox: its boat-shaped window named Ondileta
opens on the title, drawn, and the exit mark ends it with status 0.

    installed_window.py PROGRAM [--system-font] [--artifacts DIR]

With --system-font the labels must be drawn from the system's Comic Neue (fonts-comic-neue), the
font file that the running program has open, rather than from a copy inside the program.
"""
import argparse
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from realwindow import screenview  # noqa: E402
from realwindow import windowsession  # noqa: E402
from realwindow.windowsession import SAIL, near, wait_for  # noqa: E402

SKIPPED = 77
EXIT = (459, 457)        # the X on the rear wheel's hub
CORNERS = [(2, 2), (607, 2), (2, 501), (607, 501)]  # outside the boat, inside the window's rectangle
ROOT = (0x00, 0xFF, 0x00)  # the screen behind the window, a colour the game never draws
SYSTEM_FONT_DIR = "/usr/share/fonts/opentype/comic-neue/"


def font_files(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return sorted({line.split(None, 5)[5].strip() for line in maps
                       if len(line.split(None, 5)) == 6 and re.search(r"\.(otf|ttf|pfb|pcf)(\.gz)?$", line.strip())})


def check(program, system_font, artifacts):
    failures = []
    s = windowsession.Session(program, True, (1024, 768), artifacts, "installed")
    s.before_program.append(lambda s: s.x("xsetroot", "-solid", "#%02x%02x%02x" % ROOT))
    with s:
        g = s.geometry()
        if g.size != (windowsession.WIDTH, windowsession.HEIGHT):
            failures.append(f"the window is {g.size}, not {windowsession.WIDTH}x{windowsession.HEIGHT}")
        for prop in ("WM_NAME", "_NET_WM_NAME"):
            if s.text_property(prop) != "Ondileta":
                failures.append(f"{prop} is {s.text_property(prop)!r}")

        # The boat's outline: the X server cuts the window to a shape, so the rectangle's corners,
        # outside the boat, show the screen behind it; the sail shows within.
        image = s.window_image()
        for corner in CORNERS:
            if image.getpixel(corner) != ROOT:
                failures.append(f"the corner {corner} shows {image.getpixel(corner)}, not the screen behind")
        if not near(image.getpixel((350, 150)), SAIL, 8):
            failures.append(f"the sail at (350, 150) is {image.getpixel((350, 150))}")

        # The title drawn on the sail, read back from the screen.
        last = {}

        def shown():
            last["image"] = s.window_image()
            return screenview.what_shows(last["image"])

        try:
            wait_for(shown, lambda v: v[0] == "title", "waiting for the title screen")
        except AssertionError as e:
            failures.append(str(e) + s.keep(last["image"], "not-title"))

        if system_font:
            files = font_files(s.game.pid)
            if not any(f.startswith(SYSTEM_FONT_DIR + "ComicNeue-") for f in files):
                failures.append(f"no Comic Neue from {SYSTEM_FONT_DIR} open in the program; it has: {files}")
            else:
                print("fonts open in the program:", ", ".join(files))

        s.click(EXIT)
        status = wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status", timeout=30)
        if status != 0:
            failures.append(f"the exit mark ended the program with status {status}:\n" + s.log("program.log"))
        wait_for(s.windows_named, lambda ws: ws == [], "windows named Ondileta after the exit")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--system-font", action="store_true")
    parser.add_argument("--artifacts", default=None)
    args = parser.parse_args()
    missing = windowsession.missing_tools(True) + [t for t in ("xsetroot",) if not shutil.which(t)]
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return SKIPPED
    try:
        failures = check(os.path.abspath(args.program), args.system_font, args.artifacts)
    except (AssertionError, RuntimeError) as e:  # no window, or the program ended before it
        failures = [str(e)]
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"ok: {args.program} shows its boat-shaped window named Ondileta with the title drawn, "
              "and the exit mark ends it with status 0")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
