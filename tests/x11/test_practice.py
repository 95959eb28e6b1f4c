#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A practice round of the real program (--practice) from a record written here, dated from today:
played by the mouse and by the keys, it goes from J U G A R straight to its first picture; each
picture is read by its three names (against the caption tool's drawing of them, in the slots of
that question's layout), in the order the round chose them, with a missed name back after one
other picture and again after three more; it ends with "F i n" and the counts. The record then
holds the round's lines, marked as practice, and the report counts the round and tells each name's
next day. A round killed half-way keeps every answer it made, and the next round follows them.
With no name met yet, the usual game starts and one line says why.
"""
import datetime
import json
import os
import signal
import subprocess

from questiontable import QUESTIONS
from realwindow import screenview
from realwindow import windowsession
from realwindow import windowtest
from realwindow import wholegame
from realwindow.wholegame import (ACIERTOS, CENTRES, END_CAPTION, FALLOS, PALE, SAME_WORD, SLOTS, answers_shown,
                                  normalised, pixels_of, score_pixels, unlike)
from realwindow.windowsession import ANSWER

PLAYER = "Ana"
RECORD = "record-p-Ana.jsonl"

# The record: three games a week ago and more, and one yesterday, each answering questions 1 to 9
# (none reaches 10). Right at once in all of them but yesterday, when 4 was missed three times, 9
# twice and 2 once. So today 4, 9 and 2 are being learnt and due, the most missed first, and 1
# and 3 are the first two of those the child knows.
PLAYED = [(-7, {}), (-6, {}), (-4, {}), (-1, {4: 3, 9: 2, 2: 1})]
CHOSEN = [4, 9, 2, 1, 3]
# Missed once each where they first show: 4 at the first picture, 2 at the fourth. Each comes
# back after one other picture and again after three more, the later returns pushed on by the
# earlier.
MISSES = {1: 1, 4: 1}  # position in the round (1 the first) -> wrong names chosen there
SHOWN = [4, 9, 4, 2, 1, 2, 3, 4, 2]
# The report's next day for some of them: 4 and 2 missed today are due at once; 9, right today
# after yesterday's miss, waits a day; 1, right today for the fifth time, waits eight.
NEXT = {4: "Repasar hoy", 2: "Repasar hoy", 9: "Repasar dentro de 1 d\u00eda", 1: "Repasar dentro de 8 d\u00edas"}

ORDER = ["left", "right", "lower"]  # the keys' focus steps over the slots in this order


def looks(question):
    """The word in each slot of a question: the right name in its slot, and the two wrong ones in
    the others as the layouts put them."""
    right, wrong2, wrong3, slot = QUESTIONS[question - 1]
    others = {"left": ("right", "lower"), "right": ("left", "lower"), "lower": ("right", "left")}[slot]
    return {slot: right, others[0]: wrong2, others[1]: wrong3}


def record_text(today):
    lines = []
    for number, (days, misses) in enumerate(PLAYED):
        start = f"{(today + datetime.timedelta(days=days)).isoformat()}T17:00:00.000+00:00"
        head = {"game": start, "id": f"{number:016x}"}
        lines.append(dict(head, type="start", player=PLAYER, version=1))
        for q in range(1, 10):
            lines.append(dict(head, type="answer", question=q, name=QUESTIONS[q - 1][0], misses=misses.get(q, 0),
                              seconds=3.5))
    return "".join(json.dumps(line, separators=(",", ":")) + "\n" for line in lines)


class PracticeRound(wholegame.WholeGame):
    def session(self, label, record=True):
        s = self.open(label=label)
        s.arguments = ["--practice", "--player", PLAYER]
        self.today = datetime.date.today()
        folder = os.path.join(s.env["XDG_DATA_HOME"], "ondileta")
        os.makedirs(folder, mode=0o700)
        self.record = os.path.join(folder, RECORD)
        if record:
            with open(self.record, "w") as f:
                f.write(record_text(self.today))
            os.chmod(self.record, 0o600)
        return s

    # -- reading the pictures ---------------------------------------------------------------

    def words(self, s):
        """The names of every question the round shows, drawn as the game draws its names."""
        if getattr(s, "round_words", None) is None:
            if not windowtest.CAPTIONTOOL:
                self.fail("the names cannot be read without the caption tool (--captiontool)")
            folder = os.path.join(s._dir, "round-captions")
            os.makedirs(folder, exist_ok=True)
            words = sorted({w for q in set(SHOWN) for w in looks(q).values()})
            subprocess.run([windowtest.CAPTIONTOOL, folder, str(wholegame.ANSWER_WIDTH)] + words, env=s.env,
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=60, check=True)
            from PIL import Image
            s.round_words = {}
            for word in words:
                with Image.open(os.path.join(folder, word + ".png")) as picture:
                    drawn = picture.convert("RGB")
                s.round_words[word] = normalised(pixels_of(drawn, (0, 0) + drawn.size, ANSWER))
        return s.round_words

    def expect_question(self, s, position, question):
        """The picture on screen is the question's: each slot reads its word."""
        drawn = self.words(s)
        screen = s.window_image(screen_pixels=True)
        k = s.zoom
        for slot, word in looks(question).items():
            shown = normalised(pixels_of(screen, tuple(round(v * k) for v in SLOTS[slot]), ANSWER))
            nearest = min(drawn, key=lambda w: unlike(drawn[w], shown))
            self.expect(s, screen, unlike(drawn[word], shown) <= SAME_WORD, f"picture-{position}",
                        f"picture {position}: the {slot} name does not read {word!r} (question {question}); "
                        f"it looks most like {nearest!r}")

    # -- the round ------------------------------------------------------------------------

    def play_round(self, s, choose, shown=SHOWN, misses=MISSES, upto=None):
        """Plays the round from the title, choosing a slot with choose(slot, first_of_the_picture),
        its pictures expected to be `shown`, with `misses` at their positions: all of it, to the
        end, or its first `upto` pictures (the next then on screen). The window as it stops."""
        self.expect_screen(s, "title")
        choose(None, True)  # J U G A R
        # Straight to the first picture: the names and the counters are out, and nothing of the
        # title or the story is left (the screens' reader knows the quiz by question 1's names).
        image = self.settled(s, lambda i: answers_shown(i) and score_pixels(i, ACIERTOS),
                             "the round's first picture with its names")
        _, seen = screenview.what_shows(image)
        self.expect(s, image, seen["letters"] == 0 and seen["stray"] == 0, "first-picture",
                    f"the title or the story is still there: {seen}")
        hits = [score_pixels(image, ACIERTOS)]
        wrong = 0
        for position, question in enumerate(shown[:upto], 1):
            self.expect_question(s, position, question)
            right = looks(question)
            right_slot = next(slot for slot, word in right.items() if word == QUESTIONS[question - 1][0])
            first = True
            for _ in range(misses.get(position, 0)):
                slot = next(slot for slot in ORDER if slot != right_slot)
                fallos = score_pixels(image, FALLOS)
                choose(slot, first)
                first = False
                wrong += 1
                # (Fallos showing n looks as Aciertos did showing n, which the end checks.)
                image = self.settled(s, lambda i: score_pixels(i, FALLOS) != fallos,
                                     f"picture {position}: Fallos counting {wrong}")
            choose(right_slot, first)
            last = position == len(shown)
            image = self.settled(
                s, lambda i: score_pixels(i, ACIERTOS) != hits[-1] and
                (len(pixels_of(i, END_CAPTION, PALE)) >= 300 if last else answers_shown(i)),
                f"picture {position + 1} after picture {position}" if not last else "F i n after the last picture")
            hits.append(score_pixels(image, ACIERTOS))
            self.expect(s, image, hits[-1] not in hits[:-1], f"aciertos-{position}",
                        f"Aciertos after picture {position} shows an earlier number")
        if upto is None or upto >= len(shown):
            self.expect_end(s, image, hits, wrong)
        return image

    def check_record_and_report(self, s):
        with open(self.record) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        ours = [line for line in lines if line["game"].startswith(self.today.isoformat())]
        self.assertEqual([line["type"] for line in ours], ["start"] + ["answer"] * len(SHOWN) + ["end"], ours)
        self.assertTrue(all(line.get("practice") is True for line in ours if line["type"] != "end"), ours)
        self.assertFalse(any("practice" in line for line in lines[:len(lines) - len(ours)]),
                         "the record's older lines are left as they were")
        answers = [line for line in ours if line["type"] == "answer"]
        self.assertEqual([a["question"] for a in answers], SHOWN)
        self.assertEqual([a["misses"] for a in answers], [MISSES.get(p, 0) for p in range(1, len(SHOWN) + 1)])
        self.assertEqual([a["name"] for a in answers], [QUESTIONS[q - 1][0] for q in SHOWN])

        page = os.path.join(s._dir, "informe.html")
        result = subprocess.run([windowtest.PROGRAM, "--player", PLAYER, f"--report={page}"],
                                env={k: v for k, v in s.env.items() if k != "DISPLAY"}, capture_output=True,
                                timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(page, encoding="utf-8") as f:
            html = f.read()
        self.assertIn('Partidas</span><strong>4</strong>', html)
        self.assertIn('Repasos</span><strong class="rounds">1</strong>', html)
        self.assertIn("Aciertos a la primera en cada repaso</h2>", html)
        for question, due in NEXT.items():
            start = html.index(f'<li class="animal" id="q{question}">')
            animal = html[start:html.index("</li>", start)]
            self.assertIn(f'<div class="due">{due}</div>', animal, f"question {question}")

    def end_with(self, s, keys=None):
        self.assertIsNone(s.game.poll(), "the program ended by itself at the end of the round")
        if keys:
            s.xdotool("key", "--clearmodifiers", keys)
        else:
            s.click(windowtest.EXIT)
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status",
                                        timeout=15)
        self.assertEqual(status, 0, s.log("program.log"))

    # -- the tests --------------------------------------------------------------------------

    def test_a_round_played_by_the_mouse(self):
        def choose(slot, _first):
            s.click(windowtest.LETTERS if slot is None else CENTRES[slot])

        with self.session("PracticeRound-mouse") as s:
            self.play_round(s, choose)
            self.end_with(s)
            self.check_record_and_report(s)

    def test_a_round_played_by_the_keys(self):
        focus = {}

        def choose(slot, first):
            if slot is None:
                s.xdotool("key", "--clearmodifiers", "Return")
                return
            if first:
                focus.pop("at", None)  # the focus is dropped at each new picture
            at = focus.get("at")
            target = ORDER.index(slot)
            steps = target + 1 if at is None else (target - at) % 3
            if steps:
                s.xdotool("key", "--clearmodifiers", *["Tab"] * steps)
            s.xdotool("key", "--clearmodifiers", "Return")
            focus["at"] = target

        with self.session("PracticeRound-keys") as s:
            self.play_round(s, choose)
            self.end_with(s, keys="ctrl+q")
            self.check_record_and_report(s)

    def test_a_round_killed_half_way_keeps_its_answers_and_the_next_round_follows_them(self):
        """Killed with SIGKILL after three pictures (4 missed, 9, 4 again), the record holds those
        three answers as practice; the next round, the same day, asks 2 first (unseen since
        yesterday), then 4 (missed again today), 9 waiting for tomorrow, and the two known."""
        def choose(slot, _first):
            s.click(windowtest.LETTERS if slot is None else CENTRES[slot])

        with self.session("PracticeRound-killed") as s:
            self.play_round(s, choose, upto=3)
            os.kill(s.game.pid, signal.SIGKILL)
            s.game.wait(timeout=30)
            with open(self.record) as f:
                ours = [json.loads(line) for line in f if line.startswith('{"game":"' + self.today.isoformat())]
            self.assertEqual([(line["type"], line.get("question"), line.get("misses"), line.get("practice"))
                              for line in ours],
                             [("start", None, None, True), ("answer", 4, 1, True), ("answer", 9, 0, True),
                              ("answer", 4, 0, True)], "every answer made before the kill, and no end")
            s.start_program()
            self.play_round(s, choose, shown=[2, 4, 1, 3], misses={})
            self.end_with(s)

    def test_with_no_name_met_the_usual_game_starts(self):
        with self.session("PracticeRound-nothing-met", record=False) as s:
            self.expect_screen(s, "title")
            s.click(windowtest.LETTERS)
            self.expect_screen(s, "story")
            said = windowsession.wait_for(lambda: s.log("program.log"), lambda log: "--practice" in log,
                                          "the line that says why")
            self.assertEqual(said.count("--practice"), 1, said)
            self.assertIn("the usual game starts", said)  # the tests run in English
            s.click(windowtest.LETTERS_AGAIN)
            self.expect_screen(s, "quiz")
            self.end_with(s)


if __name__ == "__main__":
    windowtest.main()
