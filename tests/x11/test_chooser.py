#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The title screen's chooser of word sets through the real window, under Xvfb and openbox.

Two sets are written in the user's folder of sets, each with pictures of one flat colour of its
own, so that the first question tells which set plays; their titles, and the animals', are told
apart on the sail by their shape (one short line, one line, two lines). In one X server the
program runs three times: stepped by the mouse on the arrows, round and back; by the keys Right
and Left, Enter then starting; and by one switch with the scan, Space pressed as the ring lands on
">" and then on J U G A R. Each time J U G A R plays the set whose title is shown.
"""
import json
import os

from realwindow import screenview
from realwindow import windowsession
from realwindow import windowtest
from realwindow import wholegame
from realwindow.wholegame import pixels_of
from realwindow.windowsession import PALE, near
from test_sets import PLACE, svg, zip_of

ANIMALS = "Los animales"
# (title, id, its pictures' colour, its words): one title short, one long enough to wrap.
SETS = [
    ("Sol", "5a0c3e71-2d4b-4f96-8e17-b3c9a0d4e612", (0, 240, 0), ["sun", "moon", "star", "cloud"]),
    ("Frutas y verduras de la huerta", "c81f6b20-94d3-4a5e-b7c2-1e0d9f3a6b45", (240, 0, 240),
     ["apple", "pear", "plum", "lime"]),
]
COLOUR = {title: colour for title, _, colour, _ in SETS}

# The title's label (SetTitle, twips 3960, 2700, 2175 × 1080) and the arrows' (SetBack, SetForward,
# 600 × 600 each), in window pixels; J U G A R's hot area (Label4, 8160, 5280, 495 × 1335).
TITLE_AREA = (264, 180, 409, 252)
BACK, FORWARD = screenview.ARROWS
LETTERS_AREA = (544, 352, 577, 441)
RING_COLOUR = {"back": PALE, "forward": PALE, "letters": (0, 0, 0)}  # each label's text colour
RING_BOX = {"back": BACK, "forward": FORWARD, "letters": LETTERS_AREA}
SCAN_ORDER = ["back", "forward", "letters"]


def middle(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def set_file(title, set_id, colour, words):
    names = [f"pictures/{word}.svg" for word in words]
    description = {"format": "1.0", "id": set_id, "title": title, "language": "en", "author": "Ana",
                   "order": "shuffled", "words": [{"word": w, "picture": n} for w, n in zip(words, names)]}
    return zip_of([("set.json", json.dumps(description).encode())]
                  + [(n, svg(colour, (60, 45), "circle")) for n in names])


def title_shown(image):
    """Which title the sail shows by its ink: two lines are the long set's, one short line the
    short one's, one line of the animals' length theirs; None for no title."""
    ink = pixels_of(image, TITLE_AREA, PALE)
    if len(ink) < 20:
        return None
    xs, ys = [x for x, _ in ink], [y for _, y in ink]
    width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
    if height > 22:
        return SETS[1][0]
    return SETS[0][0] if width < 45 else ANIMALS


def title_picture(image):
    return image.crop(TITLE_AREA).tobytes()


def ringed(image):
    """The chooser's control or J U G A R whose rectangle's left and right edges are inked in its
    text colour, the ring the keys' and the scan's mark draw; None when not one of them is."""
    p = image.load()
    found = []
    for name, (left, top, right, bottom) in RING_BOX.items():
        rows = range(top + (bottom - top) // 4, bottom - (bottom - top) // 4)
        edges = [sum(1 for y in rows if near(p[x, y], RING_COLOUR[name], 24)) for x in (left, right - 1)]
        if min(edges) >= len(rows) // 2:
            found.append(name)
    return found[0] if len(found) == 1 else None


def on_title(image):
    """The title screen by its title, credit and letters (screenview's story lines cross a ring
    round an arrow)."""
    f = screenview.features(image)
    return f["title"] >= 30 and f["credit"] >= 3 and f["letters"] >= 20


def playing(image):
    """The set whose colour fills the picture's place, when one does and the other's is nowhere."""
    counts = {title: len(pixels_of(image, PLACE, colour)) for title, colour in COLOUR.items()}
    shown = [title for title, n in counts.items() if n >= 200]
    return shown[0] if len(shown) == 1 and sum(counts.values()) == counts[shown[0]] else None


class Chooser(wholegame.WholeGame):

    def key(self, s, *keys):
        s.xdotool("key", "--clearmodifiers", *keys)

    def start(self, s, label, *arguments):
        s.label = f"Chooser-{label}"
        s.arguments = list(arguments)
        if s.server is None:
            s.start()
        else:
            if s.game.poll() is None:  # left running by a case that failed
                s.game.kill()
                s.game.wait()
            s.start_program()
        # The sets come from the finder after the window: the arrows show once both are offered.
        return self.settled(s, lambda i: all(screenview.count(i, box, PALE) >= 5 for box in (BACK, FORWARD))
                            and title_shown(i) == ANIMALS, "the chooser with the animals' title", timeout=30)

    def title_after(self, s, act, before, title, what):
        """Does act(); the window once the title has changed from before's to the title's."""
        act()
        image = self.settled(s, lambda i: title_picture(i) != title_picture(before)
                             and title_shown(i) is not None and on_title(i), what)
        self.expect(s, image, title_shown(image) == title, what, f"{what}: the sail shows {title_shown(image)!r}, "
                    f"not {title!r}")
        return image

    def expect_played(self, s, title, how):
        """From the story, the first question shows the set's picture."""
        self.expect_screen(s, "story")
        s.click(windowtest.LETTERS_AGAIN)
        image = self.settled(s, lambda i: playing(i) is not None, f"{how}: a set's first question")
        self.expect(s, image, playing(image) == title, f"played-{how}",
                    f"{how}: {playing(image)!r} plays, yet {title!r} was shown")

    def end(self, s):
        self.settle(s)
        self.assertIsNone(s.game.poll(), "the program ended by itself")
        self.key(s, "ctrl+q")
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status",
                                        timeout=15)
        self.assertEqual(status, 0, s.log("program.log"))

    def wait_for_ring(self, s, name, what):
        """Waits for the scan's ring to come to name from the control before it in the scan, so that
        its period has only begun; the picture then."""
        before = SCAN_ORDER[(SCAN_ORDER.index(name) - 1) % 3]
        seen = []

        def get():
            image = s.window_image()
            now = ringed(image)
            if now and (not seen or seen[-1] != now):
                seen.append(now)
            return image

        return windowsession.wait_for(get, lambda _: seen[-2:] == [before, name], what, timeout=30)

    def test_the_chooser_by_mouse_keys_and_switch(self):
        s = self.open(True, label="Chooser")
        folder = os.path.join(s.env["XDG_DATA_HOME"], "ondileta", "sets")
        os.makedirs(folder)
        for i, (title, set_id, colour, words) in enumerate(SETS):
            with open(os.path.join(folder, f"set-{i}.ondileta"), "wb") as f:
                f.write(set_file(title, set_id, colour, words))
        with s:
            with self.subTest("the mouse"):
                first = self.start(s, "mouse")
                shown = []
                image = first
                # The finder's order is its own: the first step shows either set, the second the other.
                for n in range(len(SETS)):
                    image = self.new_title(s, lambda: s.click(middle(FORWARD)), image, shown,
                                           f"> on the title, {n + 1} of {len(SETS)}")
                order = shown
                image = self.title_after(s, lambda: s.click(middle(FORWARD)), image, ANIMALS, "> round to the animals")
                self.expect(s, image, title_picture(image) == title_picture(first), "round",
                            "the animals' title drawn otherwise after the round")
                image = self.title_after(s, lambda: s.click(middle(BACK)), image, order[-1], "< back from the animals")
                image = self.title_after(s, lambda: s.click(middle(BACK)), image, order[0], "< back again")
                s.click(windowtest.LETTERS)
                self.expect_played(s, order[0], "the mouse")
                self.end(s)

            with self.subTest("the keys"):
                image = self.start(s, "keys")
                order = []
                image = self.new_title(s, lambda: self.key(s, "Right"), image, order, "Right on the title")
                image = self.new_title(s, lambda: self.key(s, "Right"), image, order, "Right again")
                image = self.title_after(s, lambda: self.key(s, "Left"), image, order[0], "Left")
                self.settle(s)
                image = s.window_image()
                self.expect(s, image, ringed(image) is None, "keys-ring", "Right and Left left a ring on the title")
                # Two switches: Tab (or Space) rings the arrows and J U G A R in turn, Enter clicks
                # what has the ring.
                self.key(s, "Tab", "Tab")
                image = self.settled(s, lambda i: ringed(i) == "forward", "Tab twice: the ring on >")
                image = self.title_after(s, lambda: self.key(s, "Return"), image, order[1], "Enter on >")
                self.key(s, "space")
                self.settled(s, lambda i: ringed(i) == "letters", "Space: the ring on J U G A R")
                self.key(s, "Return")
                self.expect_played(s, order[1], "the keys")
                self.end(s)

            with self.subTest("one switch"):
                s.pointer_to((1, 1), absolute=True)  # off the window: a move of the mouse holds the scan
                image = self.start(s, "switch", "--scan=1")
                self.wait_for_ring(s, "forward", "the scan's ring on >")
                order = []
                image = self.new_title(s, lambda: self.key(s, "space"), image, order, "Space with the ring on >")
                self.wait_for_ring(s, "letters", "the scan's ring on J U G A R")
                self.key(s, "space")
                self.expect_screen(s, "story")
                self.key(s, "space")
                image = self.settled(s, lambda i: playing(i) is not None, "the switch: a set's first question")
                self.expect(s, image, playing(image) == order[0], "played-switch",
                            f"the switch: {playing(image)!r} plays, yet {order[0]!r} was shown")
                self.end(s)

    def new_title(self, s, act, image, shown, what):
        """Does act(), which is to show a set's title not yet in the list shown (the finder's order
        is its own), and adds it there; the window then."""
        act()
        after = self.settled(s, lambda i: title_picture(i) != title_picture(image) and title_shown(i) is not None
                             and on_title(i), what)
        title = title_shown(after)
        self.expect(s, after, title not in (ANIMALS, *shown), what, f"{what}: {title!r}, after {shown}")
        shown.append(title)
        return after


if __name__ == "__main__":
    windowtest.main()
