#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window is cut to the boat: the X server holds the program's region as the window's shape,
the desktop shows around the boat and through its two gaps (between mast and sail, and between
the sail's foot and the deck), and a press in a gap goes to whatever window lies below.

The region comes from the program's own code (shapetool region); the shape from the X server
(shapetool bounding). Both are lists of rectangles that may be split differently, so they are
compared as the pixels they cover.
"""
import argparse
import re
import subprocess
import sys

from PIL import Image, ImageChops, ImageDraw

from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowsession import SAIL, near

SHAPETOOL = None
DESKTOP = (0x3A, 0x7B, 0xD5)
UNDERNEATH = (0x20, 0xC0, 0x40)   # the colour of our own window under the game

OUTSIDE = [(5, 5), (605, 5), (5, 498), (604, 498)]
# Points of the gaps: the sail gap, a narrow lens between mast and sail, and the deck gap, a band
# between the sail's foot and the deck.
SAIL_GAP = [(200, 150), (218, 60), (186, 200), (174, 240)]
DECK_GAP = [(300, 310), (200, 300), (400, 330), (480, 315)]


def brown(rgb):
    r, g, b = rgb
    return r > g > b and r - b > 60


MARGIN = 16  # room around the window in pixel maps, for a shape that reaches out of the window


def rectangles(text):
    rects = [tuple(int(v) for v in line.split()) for line in text.splitlines() if line.strip()]
    if not rects or any(len(r) != 4 for r in rects):
        raise RuntimeError(f"shapetool gave no rectangles:\n{text}")
    return rects


def program_region():
    result = subprocess.run([SHAPETOOL, "region"], capture_output=True, timeout=60, check=True,
                            env={"QT_QPA_PLATFORM": "offscreen", "PATH": "/usr/bin:/bin"})
    return rectangles(result.stdout.decode())


def pixel_map(rects, scale=1):
    """The pixels the rectangles cover, as a picture of the window (with MARGIN around it)."""
    image = Image.new("1", (windowsession.WIDTH * scale + 2 * MARGIN, windowsession.HEIGHT * scale + 2 * MARGIN), 0)
    draw = ImageDraw.Draw(image)
    for x, y, w, h in rects:
        if w > 0 and h > 0:
            x, y = x * scale + MARGIN, y * scale + MARGIN
            draw.rectangle([x, y, x + w * scale - 1, y + h * scale - 1], fill=255)
    return image


def window_pixels(image, point, scale):
    """Whether a window pixel of the map is set: all of its scale x scale screen pixels."""
    x, y = point
    return [image.getpixel((x * scale + dx + MARGIN, y * scale + dy + MARGIN))
            for dy in range(scale) for dx in range(scale)]


def differing(a, b):
    """How many pixels two maps differ in, and the box around them in the window's pixels."""
    diff = ImageChops.logical_xor(a, b)
    box = diff.getbbox()
    return diff.histogram()[255], box and tuple(v - MARGIN for v in box)


def colour_map(shot, colour):
    """The screen pixels of exactly that colour, as a map like pixel_map's."""
    bands = [band.point(lambda v, c=c: 255 if v == c else 0) for band, c in zip(shot.split(), colour)]
    exact = ImageChops.multiply(ImageChops.multiply(bands[0], bands[1]), bands[2]).convert("1")
    image = Image.new("1", (shot.width + 2 * MARGIN, shot.height + 2 * MARGIN), 0)
    image.paste(exact, (MARGIN, MARGIN))
    return image


class Shape(windowtest.SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.region = program_region()

    def bounding(self, s, window=None):
        window = s.window_id if window is None else window
        return rectangles(s.x(SHAPETOOL, "bounding", hex(window)))

    def expect_same_pixels(self, shape, expected, what):
        count, box = differing(shape, expected)
        self.assertEqual(count, 0, f"{what}: {count} pixels differ, within {box}")

    def expect_desktop_through_the_gaps(self, s, colour, what):
        """Everywhere in the window's rectangle the colour below shows exactly where the region
        leaves the window out, and the boat everywhere else."""
        k = s.scale
        expected = pixel_map(self.region, k)
        # What the region leaves out of the window's rectangle (the map's margin is no part of it).
        rectangle = Image.new("1", expected.size, 0)
        rectangle.paste(Image.new("1", (windowsession.WIDTH * k, windowsession.HEIGHT * k), 255), (MARGIN, MARGIN))
        see_through = ImageChops.logical_and(ImageChops.invert(expected), rectangle)

        def shown():
            return colour_map(s.window_image(screen_pixels=True), colour)

        # The window's first painting is there (the harness waited for the sail); the colour
        # below may be a moment later.
        try:
            windowsession.wait_for(shown, lambda m: differing(m, see_through)[0] == 0, f"{what}: the colour below",
                                timeout=10, interval=0.2)
            failed = False
        except AssertionError:
            failed = True
        if failed:
            count, box = differing(shown(), see_through)
            shot = s.window_image(screen_pixels=True)
            self.fail(f"{what}: the colour below and what the region leaves out differ in {count} pixels, "
                      f"within {box}"
                      + s.keep(shot, what))
        shot = s.window_image()
        for point in OUTSIDE + SAIL_GAP + DECK_GAP:
            self.assertFalse(any(window_pixels(expected, point, k)), f"{point} lies in the region")
            self.assertEqual(shot.getpixel(point), colour, f"{what}: {point}")
        for point, looks_right, part in (((350, 150), lambda rgb: near(rgb, SAIL, 8), "sail"),
                                         ((300, 400), brown, "hull"), ((100, 360), brown, "hull")):
            self.assertTrue(looks_right(shot.getpixel(point)), f"{what}: the {part} at {point}: "
                            f"{shot.getpixel(point)}" + s.keep(shot, what))

    # -- the shape the X server holds -------------------------------------------------------

    def test_the_window_shape_is_the_region(self):
        for wm, scale in ((False, 1), (True, 1), (False, 2), (True, 2)):
            with self.subTest(window_manager=wm, scale=scale), self.open(wm, scale=scale) as s:
                expected = pixel_map(self.region, scale)
                self.assertEqual(window_pixels(expected, (350, 150), scale), [255] * scale * scale, "sail")
                self.assertEqual(window_pixels(expected, (200, 150), scale), [0] * scale * scale, "sail gap")
                self.expect_same_pixels(pixel_map(self.bounding(s)), expected, "the window's bounding shape")
                top = s.top_level()
                if top != s.window_id:
                    # The window manager's frame takes the window's shape over: that is what shows.
                    self.expect_same_pixels(pixel_map(self.bounding(s, top)), expected,
                                            "the bounding shape of the window manager's frame")

    def test_the_desktop_shows_around_the_boat_and_through_its_gaps(self):
        for wm, scale in ((False, 1), (True, 1), (False, 2), (True, 2)):
            with self.subTest(window_manager=wm, scale=scale), self.open(wm, scale=scale) as s:
                s.x("xsetroot", "-solid", "#%02x%02x%02x" % DESKTOP)
                self.expect_desktop_through_the_gaps(s, DESKTOP, f"desktop-{'openbox' if wm else 'no-wm'}-{scale}")

    # -- presses in the gaps ----------------------------------------------------------------

    CATCHER = (1280, 1024, 0, 0)  # width, height, x, y: the whole screen

    def start_catcher(self, s):
        w, h, x, y = self.CATCHER
        s.start_helper([SHAPETOOL, "catcher", f"{w}x{h}+{x}+{y}", "%02x%02x%02x" % UNDERNEATH], "catcher.log")
        windowsession.wait_for(lambda: s.log("catcher.log"), lambda text: text.startswith("window "),
                            "our own window under the game")

    def catcher_window(self, s):
        return int(re.match(r"window (0x[0-9a-f]+)", s.log("catcher.log")).group(1), 16)

    def presses(self, s):
        return [tuple(int(v) for v in m.groups())
                for m in re.finditer(r"^press (\d+) (-?\d+) (-?\d+)$", s.log("catcher.log"), re.M)]

    def below(self, s, point):
        """Where a point of the game's window lies in the window below."""
        x, y = s.absolute(point)
        return (x - self.CATCHER[2], y - self.CATCHER[3])

    def test_a_press_in_a_gap_goes_to_the_window_below(self):
        for wm, scale in ((False, 1), (True, 1), (False, 2), (True, 2)):
            with self.subTest(window_manager=wm, scale=scale):
                session = self.open(wm, scale=scale)
                session.before_program.append(self.start_catcher)
                with session as s:
                    self.expect_desktop_through_the_gaps(s, UNDERNEATH,
                                                        f"underneath-{'openbox' if wm else 'no-wm'}-{scale}")
                    expected = []
                    for point in SAIL_GAP[:2] + DECK_GAP[:2]:
                        s.click(point)
                        expected.append((1,) + self.below(s, point))
                        windowsession.wait_for(lambda: self.presses(s), lambda p: p == expected,
                                            f"the presses below after one at {point}")
                    for point, button in (((350, 150), 1), ((300, 400), 3), ((100, 360), 1)):  # sail, hull
                        s.click(point, button)
                    self.settle(s, self.catcher_window(s))
                    self.assertEqual(self.presses(s), expected, "presses on the boat went through it")
                    self.expect_screen(s, "title")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--shapetool", required=True, help="the shape tool built with the tests")
    args, rest = parser.parse_known_args()
    SHAPETOOL = args.shapetool
    sys.argv[1:] = rest
    windowtest.main()
