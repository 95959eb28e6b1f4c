#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""On a screen of 144 dots per inch the whole window grows by half: the background, the pictures,
the controls and the region alike, whether Qt's own scaling is off or rounds the ratio to 2.

The window's design pixels are then 1.5 screen pixels each; the checks look at the design's
points at that scale, at the X server's shape against the program's region, and for the black
that shows where a picture is drawn too small.
"""
import argparse
import os
import subprocess
import sys

from PIL import Image, ImageDraw

from realwindow import screenview
from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowsession import CLOTH, SAIL, near
from realwindow.windowtest import LETTERS, LETTERS_AGAIN

SHAPETOOL = None
PICTURES = None
DESKTOP = (0x3A, 0x7B, 0xD5)
HUB = (0x7B, 0x7B, 0x7B)
DPI = 144
ZOOM = DPI / 96

# Design points (window pixels at 96 dpi): outside the boat, in the gap between mast and sail, and
# in the gap between the sail's foot and the deck.
SEE_THROUGH = [(5, 5), (605, 5), (5, 498), (604, 498), (200, 150), (218, 60), (186, 200), (174, 240),
               (300, 310), (200, 300), (400, 330), (480, 315)]
BOAT = [  # design point, colour, what it is
    ((350, 150), SAIL, "sail"),
    ((536, 400), CLOTH, "cloth"),
    ((580, 400), CLOTH, "cloth"),
    ((189, 446), HUB, "front hub"),
    ((447, 457), HUB, "rear hub"),
]


FIRST_PICTURE = (264, 96)  # Image1's place on the quiz, design pixels


def rectangles(text):
    rects = [tuple(int(v) for v in line.split()) for line in text.splitlines() if line.strip()]
    if not rects or any(len(r) != 4 for r in rects):
        raise RuntimeError(f"shapetool gave no rectangles:\n{text}")
    return rects


def covered(rects, size, scale=1):
    """The pixels the rectangles cover, scaled, as a one-bit picture of that size."""
    image = Image.new("1", size, 0)
    draw = ImageDraw.Draw(image)
    for x, y, w, h in rects:
        if w > 0 and h > 0:
            draw.rectangle([x * scale, y * scale, (x + w) * scale - 1, (y + h) * scale - 1], fill=255)
    return image


class Dpi(windowtest.SessionTest):
    CASES = [  # what Qt is told, device pixels to a pixel of Qt's, window manager
        ({"QT_ENABLE_HIGHDPI_SCALING": "0"}, 1, False),
        ({"QT_ENABLE_HIGHDPI_SCALING": "0"}, 1, True),
        ({"QT_SCALE_FACTOR_ROUNDING_POLICY": "Round"}, 2, False),
    ]

    def session(self, env, wm):
        if wm and windowsession.missing_tools(True):
            self.skipTest("no window manager")
        name = f"{self.id().rsplit('.', 1)[-1]}-{'-'.join(env)}-{'openbox' if wm else 'no-wm'}"
        s = windowsession.Session(windowtest.PROGRAM, wm, artifacts=windowtest.ARTIFACTS, label=name, dpi=DPI, env=env)
        s.before_program.append(lambda s: s.x("xsetroot", "-solid", "#%02x%02x%02x" % DESKTOP))
        return s

    def test_the_window_scales_as_one(self):
        for env, ratio, wm in self.CASES:
            with self.subTest(env=env, window_manager=wm), self.session(env, wm) as s:
                g = s.geometry()
                self.assertLess(abs(g.width - windowsession.WIDTH * ZOOM), ratio, f"width {g.width}")
                self.assertLess(abs(g.height - windowsession.HEIGHT * ZOOM), ratio, f"height {g.height}")

                # The program's region, built on the same screen, is the X server's shape.
                region = rectangles(s.x(SHAPETOOL, "region"))
                bounding = rectangles(s.x(SHAPETOOL, "bounding", hex(s.window_id)))
                shape = covered(bounding, g.size)
                self.assertEqual(shape.tobytes(), covered(region, g.size, ratio).tobytes(),
                                 "the window's bounding shape against the region")

                shot = windowsession.wait_for(s.window_image, lambda i: i.getpixel((200, 150)) == DESKTOP,
                                           "the desktop through the sail gap")
                for point in SEE_THROUGH:
                    self.assertEqual(shot.getpixel(point), DESKTOP, f"{point}" + s.keep(shot, "see-through"))
                for point, colour, part in BOAT:
                    self.assertTrue(near(shot.getpixel(point), colour), f"the {part} at {point}: "
                                    f"{shot.getpixel(point)}" + s.keep(shot, part))
                self.assertEqual(screenview.what_shows(shot)[0], "title", screenview.what_shows(shot)[1])
                self.expect_no_black_on_the_boat(s, shape)

                # The first question's picture, at its place and its size.
                s.click(LETTERS)
                self.expect_screen(s, "story")
                s.click(LETTERS_AGAIN)
                self.expect_screen(s, "quiz")
                self.expect_picture(s, "image01", FIRST_PICTURE)

    def expect_picture(self, s, name, place):
        """The picture's opaque pixels show at the design place, at 1.5 times the picture's size."""
        with Image.open(os.path.join(PICTURES, f"{name}@2x.gif")) as built:
            picture = built.convert("RGBA")
        size = (round(picture.width / 2 * ZOOM), round(picture.height / 2 * ZOOM))
        picture = picture.resize(size, Image.BOX)
        x, y = round(place[0] * ZOOM), round(place[1] * ZOOM)
        shot = s.window_image(screen_pixels=True)
        shown = shot.crop((x, y, x + size[0], y + size[1]))
        differences = [max(abs(a - b) for a, b in zip(p[:3], q))
                       for p, q in zip(picture.getdata(), shown.getdata()) if p[3] == 255]
        mean = sum(differences) / len(differences)
        self.assertLess(mean, 16, f"{name} at {place}: its pixels differ by {mean:.1f} on average"
                        + s.keep(shot, name))

    def expect_no_black_on_the_boat(self, s, shape):
        """Within the shape, black shows only where the background picture is black itself: the
        window is filled black below its pictures, so black elsewhere is picture left undrawn."""
        shot = s.window_image(screen_pixels=True)
        with Image.open(os.path.join(PICTURES, "background@2x.gif")) as picture:
            expected = picture.convert("RGB").resize(shot.size, Image.BOX).load()
        pixels, inside = shot.load(), shape.load()
        undrawn = [(x, y) for y in range(shot.height) for x in range(shot.width)
                   if inside[x, y] and max(pixels[x, y]) <= 10 and max(expected[x, y]) > 60]
        if undrawn:
            xs, ys = [p[0] for p in undrawn], [p[1] for p in undrawn]
            self.fail(f"{len(undrawn)} black pixels on the boat, within ({min(xs)}, {min(ys)}) to "
                      f"({max(xs)}, {max(ys)})" + s.keep(shot, "black"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--shapetool", required=True, help="the shape tool built with the tests")
    parser.add_argument("--pictures", required=True, help="the folder of the game's built pictures")
    args, rest = parser.parse_known_args()
    SHAPETOOL, PICTURES = args.shapetool, args.pictures
    sys.argv[1:] = rest
    windowtest.main()
