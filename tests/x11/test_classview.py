#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's view of a class made from records of real play: three pupils, each with a home of
their own under one class folder, play in the real window with openbox, choosing wrong names on
purpose before the right one (every one of them takes the goat for the sheep and for the turkey);
then `ondileta --class` reads the class folder, and its table, read by Python's csv module, and its
page hold those words among the most missed, with the names clicked in their place.

Which name stands in which slot is the tests' own question table's (questiontable.h: the second
name takes the left slot only where the right one is on the right, the third only where the right
one is the lower); the record's answer lines must name the very names clicked.
"""
import csv
import html
import json
import os
import re
import shutil
import subprocess
import tempfile

from questiontable import QUESTIONS
from realwindow import windowsession
from realwindow import windowtest
from realwindow import wholegame
from realwindow.wholegame import CENTRES, FALLOS, LOOKS, RIGHT_ANSWER, score_pixels

ANIMALS = "Los 35 animales"

# Each pupil: the questions played (then the X ends the game; 35 is the whole game and its end),
# and the wrong names chosen before the right one, by question, in the order clicked.
PUPILS = [
    ("Ana", 35, {3: ["Goat"], 6: ["Crab"], 9: ["Goat"], 28: ["Crow"]}),
    ("Bruno", 10, {3: ["Goat", "Hen"], 9: ["Goat"]}),
    ("Carla", 10, {3: ["Goat"], 6: ["Crab"], 9: ["Goat"]}),
]


def slot_of_name(question, name):
    """The slot the question's name stands in, by the tests' own table."""
    right, second, third, right_slot = QUESTIONS[question - 1]
    if name == right:
        return right_slot
    if name == second:
        return "left" if right_slot == "right" else "right"
    if name == third:
        return "left" if right_slot == "lower" else "lower"
    raise ValueError(f"question {question} offers no {name!r}")


def expected_words():
    """Per word: the misses of each pupil, and the names the class chose in its place."""
    words = {}
    for pupil, played, wrong in PUPILS:
        for question in range(1, played + 1):
            word = words.setdefault(QUESTIONS[question - 1][0], {"pupils": {}, "taken": {}})
            chosen = wrong.get(question, [])
            word["pupils"][pupil] = chosen
            for name in chosen:
                word["taken"][name] = word["taken"].get(name, 0) + 1
    return words


def taken_text(counts, between):
    """Names with their counts, the most chosen first and ties by the name, as the view writes them."""
    ordered = sorted(counts.items(), key=lambda item: (-item[1], item[0]))
    return between.join(f"{name} ({count})" for name, count in ordered)


class ClassFromPlay(wholegame.WholeGame):

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="ondileta-classview-")
        self.classroom = os.path.join(self.root, "5A")

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def home_of(self, pupil):
        home = os.path.join(self.classroom, pupil.lower())
        return {"HOME": home, "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                "XDG_CONFIG_HOME": os.path.join(home, ".config"), "XDG_CACHE_HOME": os.path.join(home, ".cache")}

    def play_as(self, pupil, played, wrong):
        env = self.home_of(pupil)
        for path in env.values():
            os.makedirs(path, mode=0o700, exist_ok=True)
        s = self.open(True, label=f"ClassFromPlay-{pupil}")
        s.env.update(env)
        s.arguments = ["--player", pupil]
        with s:
            self.go_to(s, "quiz")
            image = self.settled(s, wholegame.answers_shown, f"{pupil}: question 1 with its answers")
            hits, misses = [score_pixels(image, wholegame.ACIERTOS)], 0
            for n in range(1, played + 1):
                if n in LOOKS:
                    self.expect_labels(s, image, n)
                for name in wrong.get(n, []):
                    s.click(CENTRES[slot_of_name(n, name)])
                    misses += 1
                    image = self.settled(s, lambda i: score_pixels(i, FALLOS) == hits[misses],
                                         f"{pupil}, question {n}: Fallos counting {misses} after {name}")
                right = QUESTIONS[n - 1][0]
                self.assertEqual(wholegame.SLOT_OF[RIGHT_ANSWER[n - 1]], slot_of_name(n, right))
                s.click(CENTRES[slot_of_name(n, right)])
                image = self.counted_hit(s, n, hits, how=f"{pupil}'s ")
            if played == len(QUESTIONS):
                self.expect_end(s, image, hits, misses)
            s.click(windowtest.EXIT)
            status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, f"{pupil}: the program's exit",
                                            timeout=15)
            self.assertEqual(status, 0, s.log("program.log"))
        self.check_record(pupil, played, wrong)

    def check_record(self, pupil, played, wrong):
        """The pupil's record names, for each answer, the wrong names clicked before it."""
        folder = os.path.join(self.home_of(pupil)["XDG_DATA_HOME"], "ondileta")
        (name,) = [n for n in os.listdir(folder) if n.startswith("record-p-")]
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            lines = [json.loads(line) for line in f if line.strip()]
        answers = [(a["question"], a["name"], a.get("wrong", []), a["misses"]) for a in lines if a["type"] == "answer"]
        self.assertEqual(answers, [(n, QUESTIONS[n - 1][0], wrong.get(n, []), len(wrong.get(n, [])))
                                   for n in range(1, played + 1)])
        self.assertEqual([a["player"] for a in lines if a["type"] == "start"], [pupil])

    def run_class_view(self):
        table, page = os.path.join(self.root, "clase.csv"), os.path.join(self.root, "clase.html")
        teacher = os.path.join(self.root, "teacher")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_"))
               and k not in ("DISPLAY", "WAYLAND_DISPLAY", "HOME")}
        env.update(HOME=teacher, XDG_DATA_HOME=os.path.join(teacher, "data"), XDG_CONFIG_DIRS=os.path.join(teacher, "lab"),
                   XDG_CONFIG_HOME=os.path.join(teacher, "config"), XDG_CACHE_HOME=os.path.join(teacher, "cache"))
        result = subprocess.run([windowtest.PROGRAM, "--class", self.classroom, f"--csv={table}", f"--report={page}"],
                                env=env, capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        self.assertEqual(result.stdout.decode().split(), [table, page])
        with open(table, newline="", encoding="utf-8-sig") as f:
            rows = list(csv.reader(f, strict=True))
        with open(page, encoding="utf-8") as f:
            return rows, f.read()

    def test_the_class_view_of_real_play_names_the_words_missed_and_the_names_taken(self):
        if windowsession.missing_tools(True):
            self.skipTest("not installed: " + ", ".join(windowsession.missing_tools(True)))
        for pupil, played, wrong in PUPILS:
            with self.subTest(pupil=pupil):
                self.play_as(pupil, played, wrong)
        rows, page = self.run_class_view()
        words = expected_words()

        # The table: a row for each pupil and animal, each word's misses and names as clicked.
        self.assertEqual(rows[0], ["Alumno", "Juego de palabras", "Palabra", "Estado", "Partidas", "Fallos",
                                   "Elegidos en su lugar"])
        cells = {(row[0], row[2]): row for row in rows[1:]}
        self.assertEqual(len(rows) - 1, len(PUPILS) * len(QUESTIONS))
        for pupil, played, wrong in PUPILS:
            for question, (right, *_) in enumerate(QUESTIONS, 1):
                row = cells[(pupil, right)]
                chosen = wrong.get(question, [])
                counts = {name: chosen.count(name) for name in chosen}
                met = question <= played
                self.assertEqual(row[1:], [ANIMALS, right, "Aprendiendo" if met else "A\u00fan no ha salido",
                                           "1" if met else "0", str(len(chosen)), taken_text(counts, "; ")],
                                 f"{pupil}, question {question}")

        # The page: the class's most missed words, most first, with the names taken for them.
        missed = sorted(((sum(len(c) for c in w["pupils"].values()), word) for word, w in words.items()
                         if w["taken"]), key=lambda m: -m[0])
        self.assertEqual([word for _, word in missed], ["Sheep", "Turkey", "Pig", "Cat"])
        listed = re.search(r'<ol class="missed">(.*?)</ol>', page, re.S)
        self.assertIsNotNone(listed, "no list of the words most missed on the page")
        items = re.findall(r"<li>(.*?)</li>", listed.group(1), re.S)
        self.assertEqual(len(items), len(missed), items)
        for item, (count, word) in zip(items, missed):
            head = re.match(r'<strong lang="en">([^<]*)</strong> \(([^)]*)\): (\d+) ', item)
            self.assertIsNotNone(head, item)
            self.assertEqual((html.unescape(head.group(1)), html.unescape(head.group(2)), int(head.group(3))),
                             (word, ANIMALS, count), item)
            taken = [(html.unescape(name), int(n)) for name, n in
                     re.findall(r'<span lang="en">([^<]*)</span> \((\d+)\)', item)]
            self.assertEqual(taken, sorted(words[word]["taken"].items(), key=lambda t: (-t[1], t[0])), item)
        # The sheep: taken for the goat by all three, and once for the hen.
        self.assertIn('<span lang="en">Goat</span> (3), <span lang="en">Hen</span> (1)', items[0])


if __name__ == "__main__":
    windowtest.main()
