#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as it first appears on Weston, nested and headless: the boat and nothing else.

Weston's scene graph gives the window's place and size; the picture of the output is compared
with the region the program builds (shapetool region), pixel for pixel.
"""
import subprocess

from PIL import Image, ImageChops, ImageDraw

from realwindow import westontest
from realwindow import screenview
from realwindow.westonsession import DESKTOP, HEIGHT, SAIL_CORNER, WIDTH, colour_mask

# Points that the desktop shows through, written from the picture: the corners around the boat,
# the sail gap between mast and sail, and the deck gap between the sail's foot and the deck.
THROUGH = [(5, 5), (605, 5), (5, 498), (604, 498),
           (200, 150), (218, 60), (186, 200), (174, 240),
           (300, 310), (200, 300), (400, 330), (480, 315)]


def program_region():
    """The region as the program builds it, as a picture of the window (mode "1")."""
    text = subprocess.run([westontest.SHAPETOOL, "region"], capture_output=True, timeout=60, check=True,
                          env={"QT_QPA_PLATFORM": "offscreen", "PATH": "/usr/bin:/bin"}).stdout.decode()
    image = Image.new("1", (WIDTH, HEIGHT), 0)
    draw = ImageDraw.Draw(image)
    for line in text.splitlines():
        x, y, w, h = (int(v) for v in line.split())
        if w > 0 and h > 0:
            draw.rectangle([x, y, x + w - 1, y + h - 1], fill=1)
    return image


class Look:
    """The case, for either way of running Weston."""

    def test_the_window_as_it_first_appears(self):
        with self.open() as s:
            if s.nested:
                s.park_pointer()
            (view,) = s.game_views()
            self.assertEqual(view.size, (WIDTH, HEIGHT), "the window's size in Weston")
            image = s.output_image()
            x, y = view.position
            self.assertEqual(s.sail_box(image)[:2], (x + SAIL_CORNER[0], y + SAIL_CORNER[1]), "the sail at its place in the window")
            window = image.crop((x, y, x + WIDTH, y + HEIGHT))
            shown, features = screenview.what_shows(window)
            self.assertEqual(shown, "title", f"the title, credit and letters drawn: {features}"
                             + s.keep(window, "first"))

            self.assertEqual(s.painted_box(image), (x, y, x + WIDTH, y + HEIGHT),
                             "what is drawn on the desktop: the boat, which reaches the window's four sides"
                             + s.keep(image, "output"))
            for point in THROUGH:
                self.assertEqual(window.getpixel(point), DESKTOP, f"the desktop through the window at {point}")
            if westontest.SHAPETOOL:
                painted = ImageChops.invert(colour_mask(window, DESKTOP)).convert("1")
                differ = ImageChops.logical_xor(painted, program_region())
                self.assertIsNone(differ.getbbox(), f"{differ.histogram()[255]} pixels where the drawn boat "
                                  "and the program's region differ" + s.keep(window, "against-region"))


class Nested(Look, westontest.WestonTest):
    nested = True


class Headless(Look, westontest.WestonTest):
    nested = False


if __name__ == "__main__":
    westontest.main()
