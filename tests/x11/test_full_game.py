#!/usr/bin/python3
"""A whole game, as a child would play it: the title, the story, the 35 questions answered (with a
few wrong answers on the way), and the end with the score; then the X ends the program.

The counters are read without reading digits: a counter's picture is the set of its pixels in
the score colour, and both counters are drawn alike, so "Fallos" showing n looks exactly as
"Aciertos" did when it showed n.
"""
import time

import x11session
import x11test
from x11session import ANSWER, PALE, SCORE, near
from x11test import EXIT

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

ACIERTOS = (541, 379, 578, 398)   # the counters
FALLOS = (541, 419, 578, 438)
SCORES = (532, 360, 584, 439)     # captions and counters
END_CAPTION = (257, 144, 458, 214)


def pixels_of(image, box, colour):
    """The points of a box in a colour, relative to the box's corner."""
    left, top, right, bottom = box
    p = image.load()
    return frozenset((x - left, y - top) for y in range(top, bottom) for x in range(left, right)
                     if near(p[x, y], colour))


def span(image, box, colour=ANSWER):
    """(first x, last x) of the colour in the box, None when it is not there."""
    xs = [x + box[0] for x, _ in pixels_of(image, box, colour)]
    return (min(xs), max(xs)) if xs else None


class FullGame(x11test.SessionTest):
    RUNS = [  # window manager, Qt's scale factor
        (True, 1),
        (False, 1),
        (True, 2),
        (False, 2),
    ]

    def test_the_whole_game(self):
        for wm, scale in self.RUNS:
            with self.subTest(window_manager=wm, scale=scale), self.open(wm, scale=scale) as s:
                self.play(s)

    # -- pictures that have stopped changing ------------------------------------------------

    def settled(self, s, accept, what, timeout=20):
        """The window's picture once accept() takes it and two pictures in a row are the same."""
        seen = {}

        def get():
            image = s.window_image()
            before, seen["image"] = seen.get("image"), image
            return image if before is not None and before.tobytes() == image.tobytes() else None

        try:
            return x11session.wait_for(get, lambda image: image is not None and accept(image), what,
                                       timeout=timeout)
        except AssertionError as e:
            raise AssertionError(str(e.args[0]).split(": still")[0] + s.keep(seen["image"], what)) from None

    # -- the game ---------------------------------------------------------------------------

    def play(self, s):
        self.go_to(s, "quiz")
        image = self.settled(s, lambda i: True, "the first question")
        # hits[n]: how "Aciertos" looks showing n.
        hits = [pixels_of(image, ACIERTOS, SCORE)]
        self.assertTrue(hits[0], "the counter Aciertos shows nothing")
        self.assertEqual(pixels_of(image, FALLOS, SCORE), hits[0], "Fallos starts at 0 as Aciertos does")
        wrong = 0
        for n, letter in enumerate(RIGHT_ANSWER, 1):
            with self.subTest(question=n):
                self.expect_question(s, image, n, hits[n - 1])
                if n in LOOKS:
                    self.expect_labels(s, image, n)
                for slot in WRONG_CLICKS.get(n, ()):
                    s.click(CENTRES[slot])
                    wrong += 1
                    counted = lambda i: pixels_of(i, FALLOS, SCORE) == hits[wrong]
                    after = self.settled(s, counted, f"question {n}: Fallos counting {wrong} after {slot}")
                    self.expect_only_fallos_changed(s, image, after, n)
                    image = after
                s.click(CENTRES[SLOT_OF[letter]])
                image = self.settled(s, lambda i: pixels_of(i, ACIERTOS, SCORE) != hits[n - 1],
                                     f"Aciertos counting the answer to question {n}")
                hits.append(pixels_of(image, ACIERTOS, SCORE))
                self.assertNotIn(hits[n], hits[:n], f"Aciertos after question {n} shows an earlier number"
                                 + s.keep(image, f"aciertos-{n}"))
        self.expect_end(s, image, hits, wrong)
        time.sleep(x11test.SETTLE)
        self.assertIsNone(s.game.poll(), "the program ended by itself at the end of the game")
        s.click(EXIT)
        status = x11session.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status",
                                     timeout=15)
        self.assertEqual(status, 0, s.log("program.log"))

    def expect_question(self, s, image, n, aciertos):
        where = s.keep(image, f"question-{n}")
        for slot, box in SLOTS.items():
            self.assertGreaterEqual(len(pixels_of(image, box, ANSWER)), 20,
                                    f"question {n}: no answer in the {slot} slot{where}")
        self.assertEqual(pixels_of(image, ACIERTOS, SCORE), aciertos, f"question {n}: Aciertos{where}")

    def expect_labels(self, s, image, n):
        """The words stand in the slots that the question's table gives them."""
        where = s.keep(image, f"labels-{n}")
        words, widths = LOOKS[n], {}
        for slot, word in words.items():
            left, top, right, bottom = SLOTS[slot]
            if word == "Hippopotamus":
                # Sized to the word, it reaches out of the slot to the right (up to the right slot).
                first, last = span(image, (left, top, SLOTS["right"][0], bottom))
                self.assertIn(first, range(HIPPOPOTAMUS_LEFT, HIPPOPOTAMUS_LEFT + 6), f"{word}{where}")
                self.assertGreater(last, right + 10, f"{word} ends inside the slot{where}")
            else:
                first, last = span(image, SLOTS[slot])
                self.assertLessEqual(abs((first + last) / 2 - (left + right - 1) / 2), 2.5,
                                     f"question {n}: {word} ({first}..{last}) not centred in the {slot} slot"
                                     f"{where}")
            widths[word] = last - first
        # Words two or more letters apart in length are told apart by their width.
        for a in words.values():
            for b in words.values():
                if len(a) >= len(b) + 2:
                    self.assertGreater(widths[a], widths[b], f"question {n}: {a} against {b}{where}")

    def expect_only_fallos_changed(self, s, before, after, n):
        """A wrong answer counts and changes nothing else: the same question, the same labels."""
        a, b = before.copy(), after.copy()
        a.paste((0, 0, 0), FALLOS)
        b.paste((0, 0, 0), FALLOS)
        self.assertEqual(a.tobytes(), b.tobytes(), f"question {n}: more than Fallos changed on a wrong answer"
                         + s.keep(after, f"wrong-{n}"))

    def expect_end(self, s, image, hits, wrong):
        where = s.keep(image, "end")
        self.assertGreaterEqual(len(pixels_of(image, END_CAPTION, PALE)), 100, f"no F i n{where}")
        for slot, box in SLOTS.items():
            self.assertEqual(len(pixels_of(image, box, ANSWER)), 0, f"an answer left in the {slot} slot{where}")
        self.assertGreaterEqual(len(pixels_of(image, SCORES, SCORE)), 150, f"the score is gone{where}")
        self.assertEqual(pixels_of(image, FALLOS, SCORE), hits[wrong], f"Fallos does not show {wrong}{where}")


if __name__ == "__main__":
    x11test.main()
