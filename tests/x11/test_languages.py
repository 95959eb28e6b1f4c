#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window in each language, from the desktop's LANGUAGE: the play word's letters on the title
screen, the story's lines, the counts' captions in the quiz and the end caption after the 35th
answer read on the screen as the game draws them in that language, and not as in Spanish."""
import os
import subprocess

from PIL import Image

from realwindow import windowtest
from realwindow import wholegame
from realwindow.windowsession import LETTER, PALE, SCORE
from realwindow.windowtest import LETTERS, LETTERS_AGAIN

LABELTOOL = os.environ.get("ONDILETA_LABELTOOL")
LANGUAGES = os.environ.get("ONDILETA_LANGUAGES", "es ca ca@valencia gl eu pt pt_BR").split()
# The labels read on each screen, with their colour; the end caption is drawn where the end shows it.
TITLE = [(f"Label3({i})", LETTER) for i in range(5)]
STORY = [(f"Label5({i})", PALE) for i in range(5)]
QUIZ = [("Label6", SCORE), ("Label7", SCORE)]
END = [("Label10:2160", PALE)]


class Languages(wholegame.WholeGame):
    def drawn(self, s, code):
        """Each label as the game draws it in a language, on the session's display: its place and
        its text's points."""
        folder = os.path.join(s._dir, "labels-" + code)
        os.makedirs(folder, exist_ok=True)
        env = dict(s.env, LANGUAGE=code, LC_ALL="C.UTF-8")
        names = [name for name, _ in TITLE + STORY + QUIZ + END]
        done = subprocess.run([LABELTOOL, folder] + names, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=60, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        out = {}
        colours = dict(TITLE + STORY + QUIZ + END)
        for line, asked in zip(done.stdout.splitlines(), names):
            name, left, top, width, height = line.split()
            with Image.open(os.path.join(folder, name + ".png")) as picture:
                drawn = picture.convert("RGB")
            box = (int(left), int(top), int(left) + int(width), int(top) + int(height))
            out[asked] = (box, wholegame.normalised(wholegame.pixels_of(drawn, (0, 0) + drawn.size, colours[asked])))
        return out

    def expect_read(self, s, labels, mine, spanish, code):
        image = s.window_image()
        for name, colour in labels:
            box, drawn = mine[name]
            shown = wholegame.normalised(wholegame.pixels_of(image, box, colour))
            self.expect(s, image, shown and wholegame.unlike(drawn, shown) <= wholegame.SAME_WORD, f"{code}-{name}",
                        f"{code}: {name} does not read as the game draws it in that language "
                        f"({wholegame.unlike(drawn, shown):.2f} unlike it)")
            if drawn != spanish[name][1]:
                self.expect(s, image, wholegame.unlike(drawn, shown) < wholegame.unlike(spanish[name][1], shown),
                            f"{code}-{name}-es", f"{code}: {name} reads more like the Spanish")

    def test_each_language_on_the_screen(self):
        if not LABELTOOL:
            self.skipTest("no label tool (ONDILETA_LABELTOOL)")
        for code in LANGUAGES:
            with self.subTest(language=code):
                session = self.open(label=f"Languages-{code}")
                session.env.update(LANGUAGE=code, LC_ALL="C.UTF-8")
                with session as s:
                    mine, spanish = self.drawn(s, code), self.drawn(s, "es")
                    self.expect_screen(s, "title")
                    self.expect_read(s, TITLE, mine, spanish, code)
                    s.click(LETTERS)
                    self.expect_screen(s, "story")
                    self.expect_read(s, STORY, mine, spanish, code)
                    s.click(LETTERS_AGAIN)
                    self.expect_screen(s, "quiz")
                    image = self.settled(s, wholegame.answers_shown, "question 1 with its answers")
                    self.expect_read(s, QUIZ, mine, spanish, code)
                    hits = [wholegame.score_pixels(image, wholegame.ACIERTOS)]
                    for n, letter in enumerate(wholegame.RIGHT_ANSWER, 1):
                        s.click(wholegame.CENTRES[wholegame.SLOT_OF[letter]])
                        image = self.counted_hit(s, n, hits)
                    self.expect_read(s, END + QUIZ, mine, spanish, code)


if __name__ == "__main__":
    windowtest.main()
