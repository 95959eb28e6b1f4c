# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game played through the window, for the tests built on one: the places of the answer
slots and the counters, the right answer of each question, and a game case whose play() answers
all 35 questions (with a few wrong answers on the way) and checks the end with the score.

The names on the screen are read against the words drawn as the game draws its names (the caption
tool, run on the same display at the same scale): a wrong word does not look like the right one.

The counters are read without reading digits: a counter's picture is the set of its pixels that
are more score blue than cloth, and both counters are drawn alike on the same cloth, so "Fallos"
showing n looks exactly as "Aciertos" did when it showed n.
"""

import os
import subprocess

from PIL import Image

from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowsession import ANSWER, CLOTH, PALE, near
from realwindow.windowtest import EXIT

# The answer slots (left, top, right, bottom; right and bottom left out) and where to click them:
# near the centre, as a picture can lie over a slot's edge.
SLOTS = {"left": (214, 200, 316, 232), "right": (368, 176, 470, 208), "lower": (312, 240, 414, 272)}
CENTRES = {"left": (264, 215), "right": (418, 191), "lower": (362, 255)}

# The slot of the right answer in each question, 1 to 35: L left, R right, W lower.
RIGHT_ANSWER = "LLRWWLRLWLLRWRWLWRWLWLRLRWRLWWLWLRW"
SLOT_OF = {"L": "left", "R": "right", "W": "lower"}

# Wrong answers clicked on the way: question -> the slots clicked before the right one.
WRONG_CLICKS = {3: ("left", "lower"), 17: ("right",), 30: ("left",)}

# Questions looked at closely: the word expected in each slot. Where nothing moved the right
# answer's label, every label is 101 pixels wide and its word centred in its slot.
LOOKS = {
    1: {"left": "Bear", "right": "Chick", "lower": "Fish"},
    3: {"left": "Hen", "right": "Sheep", "lower": "Goat"},
    5: {"left": "Horse", "right": "Fox", "lower": "Dolphin"},
    10: {"left": "Hippopotamus", "right": "Firefly", "lower": "Rabbit"},
    13: {"left": "Fly", "right": "Ferret", "lower": "Elephant"},
    35: {"left": "Toad", "right": "Walrus", "lower": "Wasp"},
}
# In question 10 the right answer stands at 3700 twips (x 247), sized to its word.
HIPPOPOTAMUS_LEFT = 247
# The labels' width in twips in the questions of LOOKS; 0 where a label is sized to its word.
ANSWER_WIDTH = 1515
LABEL_WIDTH = {"Hippopotamus": 0}

ACIERTOS = (541, 379, 578, 398)   # the counters
FALLOS = (541, 419, 578, 438)
ACIERTOS_CAPTION = (533, 360, 582, 376)
FALLOS_CAPTION = (532, 400, 581, 416)
END_CAPTION = (257, 144, 458, 214)


def pixels_of(image, box, colour):
    """The points of a box in a colour, relative to the box's corner."""
    left, top, right, bottom = box
    p = image.load()
    return frozenset((x - left, y - top) for y in range(top, bottom) for x in range(left, right)
                     if near(p[x, y], colour))


def score_pixels(image, box):
    """The points of a box on the cloth that the score's blue covers more than half of."""
    left, top, right, bottom = box
    p = image.load()
    return frozenset((x - left, y - top) for y in range(top, bottom) for x in range(left, right)
                     if p[x, y][2] > p[x, y][0])


def ink_pixels(image, box):
    """The points of a box on the cloth that the score's blue covers at all."""
    left, top, right, bottom = box
    p = image.load()
    return frozenset((x - left, y - top) for y in range(top, bottom) for x in range(left, right)
                     if p[x, y][2] - CLOTH[2] >= 16)


def normalised(points):
    """The points moved so that their box begins at (0, 0)."""
    if not points:
        return frozenset()
    x0, y0 = min(x for x, _ in points), min(y for _, y in points)
    return frozenset((x - x0, y - y0) for x, y in points)


def unlike(a, b):
    """How far two drawings of words differ: the share of their points that only one of them has."""
    return len(a ^ b) / max(1, len(a | b))


# Two drawings of the same word, one on the screen, differ in no more than this share of their
# points; different words differ in far more.
SAME_WORD = 0.15


def span(image, box, colour=ANSWER):
    """(first x, last x) of the colour in the box, None when it is not there."""
    xs = [x + box[0] for x, _ in pixels_of(image, box, colour)]
    return (min(xs), max(xs)) if xs else None


class WholeGame(windowtest.SessionTest):
    """The moves and checks of a whole game, with no test of its own: each test that plays one
    says in which sessions."""

    # -- pictures that have stopped changing ------------------------------------------------

    def settled(self, s, accept, what, timeout=20):
        """The window's picture once accept() takes it and two pictures in a row are the same."""
        seen = {}

        def get():
            image = s.window_image()
            before, seen["image"] = seen.get("image"), image
            return image if before is not None and before.tobytes() == image.tobytes() else None

        try:
            return windowsession.wait_for(get, lambda image: image is not None and accept(image), what,
                                       timeout=timeout)
        except AssertionError:
            raise AssertionError(f"{what}: not seen in {timeout} s" + s.keep(seen["image"], what)) from None

    # -- the game ---------------------------------------------------------------------------

    def expect(self, s, image, ok, what, message):
        if not ok:
            self.fail(message + s.keep(image, what))

    def play(self, s):
        self.go_to(s, "quiz")
        image = self.settled(s, answers_shown, "question 1 with its answers")
        # hits[n]: how "Aciertos" looks showing n.
        hits = [score_pixels(image, ACIERTOS)]
        self.expect(s, image, hits[0], "aciertos-0", "the counter Aciertos shows nothing")
        self.expect(s, image, score_pixels(image, FALLOS) == hits[0], "fallos-0",
                    "Fallos does not start at 0 as Aciertos does")
        wrong = 0
        for n, letter in enumerate(RIGHT_ANSWER, 1):
            if n in LOOKS:
                self.expect_labels(s, image, n)
            for slot in WRONG_CLICKS.get(n, ()):
                s.click(CENTRES[slot])
                wrong += 1
                after = self.settled(s, lambda i: score_pixels(i, FALLOS) == hits[wrong],
                                     f"question {n}: Fallos counting {wrong} after the {slot} slot")
                self.expect_only_fallos_changed(s, image, after, n)
                image = after
            s.click(CENTRES[SLOT_OF[letter]])
            image = self.counted_hit(s, n, hits)
        self.expect_end(s, image, hits, wrong)
        self.settle(s)
        self.assertIsNone(s.game.poll(), "the program ended by itself at the end of the game")
        s.click(EXIT)
        try:
            status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status",
                                            timeout=15)
        except AssertionError as e:
            raise AssertionError(f"{e}, after the X at the end{s.keep(s.window_image(), 'no-exit')}\n"
                                 + s.describe()) from None
        self.assertEqual(status, 0, s.log("program.log"))

    def counted_hit(self, s, n, hits, how=""):
        """The window once question n's right answer has counted: the next question, or the end."""
        counted = lambda i: score_pixels(i, ACIERTOS) != hits[n - 1]
        if n < len(RIGHT_ANSWER):
            image = self.settled(s, lambda i: counted(i) and answers_shown(i),
                                 f"question {n + 1} with its answers, after {how}question {n}")
        else:
            image = self.settled(s, lambda i: counted(i) and len(pixels_of(i, END_CAPTION, PALE)) >= 300,
                                 "the end caption, after question 35")
        hits.append(score_pixels(image, ACIERTOS))
        self.expect(s, image, hits[n] not in hits[:n], f"aciertos-{n}",
                    f"Aciertos after question {n} shows an earlier number")
        return image

    def drawn_words(self, s):
        """Every word of LOOKS as the game draws a name, in the session's screen pixels."""
        if getattr(s, "drawn_words", None) is None:
            if not windowtest.CAPTIONTOOL:
                self.fail("the names cannot be read without the caption tool (--captiontool)")
            folder = os.path.join(s._dir, "captions")
            os.makedirs(folder, exist_ok=True)
            words = sorted({word for looks in LOOKS.values() for word in looks.values()})
            for width in sorted({LABEL_WIDTH.get(word, ANSWER_WIDTH) for word in words}):
                self.draw_captions(s, folder, width, [word for word in words
                                                      if LABEL_WIDTH.get(word, ANSWER_WIDTH) == width])
            s.drawn_words = {}
            for word in words:
                with Image.open(os.path.join(folder, word + ".png")) as picture:
                    drawn = picture.convert("RGB")
                s.drawn_words[word] = normalised(pixels_of(drawn, (0, 0) + drawn.size, ANSWER))
        return s.drawn_words

    def draw_captions(self, s, folder, width, words):
        """Has the caption tool draw the words into folder, as names of a label width twips wide."""
        subprocess.run([windowtest.CAPTIONTOOL, folder, str(width)] + words,
                       env=s.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60, check=True)

    def expect_words(self, s, n, boxes):
        """The words of question n read on the screen, each in its box (in window pixels)."""
        drawn = self.drawn_words(s)
        screen = s.window_image(screen_pixels=True)
        k = s.zoom
        for slot, word in LOOKS[n].items():
            box = tuple(round(v * k) for v in boxes[slot])
            shown = normalised(pixels_of(screen, box, ANSWER))
            # The word it looks most like, of all the words drawn, names it in a failure.
            nearest = min(drawn, key=lambda w: unlike(drawn[w], shown))
            self.expect(s, screen, unlike(drawn[word], shown) <= SAME_WORD, f"words-{n}",
                        f"question {n}: the {slot} name does not read {word!r} "
                        f"({unlike(drawn[word], shown):.2f} unlike it; nearest {nearest!r})")

    def expect_labels(self, s, image, n):
        """The words stand in the slots that the question's table gives them, and read as its
        words."""
        words, widths = LOOKS[n], {}
        boxes = dict(SLOTS)
        for slot, word in words.items():
            left, top, right, bottom = SLOTS[slot]
            if word == "Hippopotamus":
                # Sized to the word, it reaches out of the slot to the right (up to the right slot).
                boxes[slot] = (left, top, SLOTS["right"][0], bottom)
                first, last = span(image, boxes[slot])
                self.expect(s, image, first in range(HIPPOPOTAMUS_LEFT, HIPPOPOTAMUS_LEFT + 6), f"labels-{n}",
                            f"{word} starts at {first}")
                self.expect(s, image, last > right + 10, f"labels-{n}", f"{word} ends at {last}, inside the slot")
            else:
                first, last = span(image, SLOTS[slot])
                self.expect(s, image, abs((first + last) / 2 - (left + right - 1) / 2) <= 2.5, f"labels-{n}",
                            f"question {n}: {word} ({first}..{last}) not centred in the {slot} slot")
            widths[word] = last - first
        self.expect_words(s, n, boxes)
        # Words two or more letters apart in length are told apart by their width.
        for a in words.values():
            for b in words.values():
                if len(a) >= len(b) + 2:
                    self.expect(s, image, widths[a] > widths[b], f"labels-{n}",
                                f"question {n}: {a} is {widths[a]} pixels wide, {b} {widths[b]}")

    def expect_only_fallos_changed(self, s, before, after, n):
        """A wrong answer counts and changes nothing else: the same question, the same labels."""
        a, b = before.copy(), after.copy()
        a.paste((0, 0, 0), FALLOS)
        b.paste((0, 0, 0), FALLOS)
        self.expect(s, after, a.tobytes() == b.tobytes(), f"wrong-{n}",
                    f"question {n}: more than Fallos changed on a wrong answer")

    def expect_end(self, s, image, hits, wrong):
        for slot, box in SLOTS.items():
            self.expect(s, image, not pixels_of(image, box, ANSWER), "end", f"an answer left in the {slot} slot")
        # Small text drawn thin (faint_text) covers few pixels more than half: any of its ink counts.
        ink = ink_pixels if self.faint_text else score_pixels
        for caption, box in (("Aciertos", ACIERTOS_CAPTION), ("Fallos", FALLOS_CAPTION)):
            self.expect(s, image, len(ink(image, box)) >= 20, "end", f"the caption {caption} is gone")
        self.expect(s, image, score_pixels(image, FALLOS) == hits[wrong], "end", f"Fallos does not show {wrong}")


def answers_shown(image):
    return all(len(pixels_of(image, box, ANSWER)) >= 20 for box in SLOTS.values())

