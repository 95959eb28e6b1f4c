#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The classroom settings in a real X server with openbox: the lock on the exit, one-switch
scanning at a short period, the sound choice kept while another machine's lock sits on the
settings file, with the window answering all the while, and the record kept in the lab's
records folder."""
import argparse
import json
import os
import sys
import tempfile

from realwindow import windowsession
from realwindow import windowtest
from realwindow import wholegame
from realwindow.wholegame import ACIERTOS, CENTRES, FALLOS, RIGHT_ANSWER, SLOT_OF, SLOTS, answers_shown, score_pixels
from realwindow.windowsession import ANSWER, near
from realwindow.windowtest import EXIT, HULL, MINIMISE

CURSORTOOL = None
ORDER = ["left", "right", "lower"]  # the scan's order of the slots
# seconds: on a busy machine the test may see the ring, and its key reach the program, seconds
# late, and the key must still come before the next step
SCAN = 5


def marked_slot(image):
    """The slot whose name is ringed: its label's left and right edges inked in the names' colour."""
    p = image.load()
    found = []
    for slot, (left, top, right, bottom) in SLOTS.items():
        edges = [sum(1 for y in range(top + 10, bottom - 10) if near(p[x, y], ANSWER)) for x in (left, right - 1)]
        if max(edges) >= 8:
            found.append(slot)
    return found[0] if len(found) == 1 else None


class Classroom(wholegame.WholeGame):

    def session(self, *arguments, env=None):
        s = self.open(True)
        s.arguments = list(arguments)
        s.env.update(env or {})
        return s

    def key(self, s, *keys):
        s.xdotool("key", "--clearmodifiers", *keys)

    def expect_running(self, s):
        self.settle(s)
        self.assertIsNone(s.game.poll(), "the program ended: " + s.log("program.log"))

    def expect_exit(self, s):
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status", timeout=15)
        self.assertEqual(status, 0, s.log("program.log"))

    def cursor(self, s):
        return s.x(CURSORTOOL).split()

    # -- the lock on the exit -----------------------------------------------------------------

    def test_the_locked_exit_mark_does_nothing_and_ctrl_shift_q_ends_the_game(self):
        lab = tempfile.mkdtemp(prefix="ondileta-lab-")
        os.makedirs(os.path.join(lab, "ondileta"))
        with open(os.path.join(lab, "ondileta", "ondileta.conf"), "w") as f:
            f.write("[classroom]\nlock-exit=true\n")
        for how, arguments, env in (("--lock-exit", ["--lock-exit"], {}),
                                    ("the lab's file", [], {"XDG_CONFIG_DIRS": lab})):
            with self.subTest(how), self.session(*arguments, env=env) as s:
                self.go_to(s, "quiz")
                if CURSORTOOL:
                    s.pointer_to(HULL)
                    plain = windowsession.wait_for(lambda: self.cursor(s), lambda c: True, "the pointer")
                    s.pointer_to(MINIMISE)
                    windowsession.wait_for(lambda: self.cursor(s), lambda c: c != plain, "the hand over the minimise mark")
                    s.pointer_to(EXIT)
                    self.settle(s)
                    self.assertEqual(self.cursor(s), plain, "the pointer over the locked X is not the arrow")
                s.click(EXIT)
                self.expect_running(s)
                self.key(s, "ctrl+q")
                self.expect_running(s)
                self.expect_screen(s, "quiz")
                self.key(s, "ctrl+shift+q")
                self.expect_exit(s)

    # -- the lab's records folder ----------------------------------------------------------------

    def test_the_game_keeps_the_record_in_the_labs_folder_unless_others_can_write_to_it(self):
        lab = tempfile.mkdtemp(prefix="ondileta-lab-")
        os.makedirs(os.path.join(lab, "ondileta"))
        with open(os.path.join(lab, "ondileta", "ondileta.conf"), "w") as f:
            f.write("[record]\nfolder=~/Documentos/ondileta\n")
        for how, mode in (("the pupil's own", 0o700), ("a folder others can write to", 0o777)):
            with self.subTest(how):
                s = self.session(env={"XDG_CONFIG_DIRS": lab})
                records = os.path.join(s.env["HOME"], "Documentos", "ondileta")
                os.makedirs(records)
                os.chmod(records, mode)
                with s:
                    self.go_to(s, "quiz")
                    image = self.settled(s, answers_shown, "question 1 with its answers")
                    s.click(CENTRES[SLOT_OF[RIGHT_ANSWER[0]]])
                    self.counted_hit(s, 1, [score_pixels(image, ACIERTOS)], how="a click on ")
                    self.key(s, "ctrl+q")
                    self.expect_exit(s)
                    written = os.path.join(records, "record.jsonl")
                    if mode == 0o700:
                        with open(written) as f:
                            lines = [json.loads(line) for line in f]
                        self.assertEqual([line["type"] for line in lines], ["start", "answer"], lines)
                        self.assertEqual(os.stat(written).st_mode & 0o777, 0o600)
                    else:
                        self.assertFalse(os.path.exists(written), "a record in a folder others can write to")
                        self.assertIn("(mode 0777)", s.log("program.log"))
                    own = os.path.join(s.env["XDG_DATA_HOME"], "ondileta")
                    self.assertFalse(os.path.exists(os.path.join(own, "record.jsonl")), "the game's own place")

    # -- one-switch scanning ------------------------------------------------------------------

    def wait_for_mark(self, s, slot, seen, what):
        """Waits for the ring to come to slot, from the slot before it, so that the period has
        only begun; seen gathers the slots the ring was seen on, in turn."""
        def get():
            now = marked_slot(s.window_image())
            if now and (not seen or seen[-1] != now):
                seen.append(now)
            return now

        before = ORDER[(ORDER.index(slot) - 1) % 3]
        windowsession.wait_for(lambda: (seen[-2:] if len(seen) >= 2 else [None] + seen[-1:]) if get() else None,
                            lambda v: v is not None and v[-1] == slot and v[0] in (before, None), what, timeout=30)

    def test_one_switch_plays_with_the_scan(self):
        with self.session(f"--scan={SCAN}") as s:
            s.pointer_to((1, 1), absolute=True)  # off the window: a move of the mouse holds the scan
            self.expect_screen(s, "title")
            self.key(s, "space")
            self.expect_screen(s, "story")
            self.key(s, "Return")
            self.expect_screen(s, "quiz")
            image = self.settled(s, answers_shown, "question 1 with its answers")
            hits, wrong, seen = [score_pixels(image, ACIERTOS)], 0, []
            for n, letter in enumerate(RIGHT_ANSWER[:4], 1):
                right = SLOT_OF[letter]
                seen.clear()
                # Seen before the scan's first step (a loaded machine may be later), the question
                # shows no ring, and the first goes to the left slot.
                fresh = marked_slot(image) is None
                if n == 2:  # a miss first: the wrong name after the left one, then on from it
                    miss = next(slot for slot in ORDER[1:] if slot != right)
                    self.wait_for_mark(s, miss, seen, f"question {n}: the ring on the {miss} slot")
                    self.key(s, "space")
                    wrong += 1
                    self.settled(s, lambda i: score_pixels(i, FALLOS) == hits[wrong], f"question {n}: Fallos counting 1")
                self.wait_for_mark(s, right, seen, f"question {n}: the ring on the {right} slot")
                if fresh:
                    self.assertEqual(seen[0], "left", f"question {n}: the scan began at {seen}")
                for a, b in zip(seen, seen[1:]):
                    self.assertEqual(ORDER[(ORDER.index(a) + 1) % 3], b, f"question {n}: the ring went {seen}")
                self.key(s, "Return" if n % 2 else "space")
                image = self.counted_hit(s, n, hits, how="the switch on ")
            self.assertEqual(score_pixels(image, FALLOS), hits[wrong])
            self.key(s, "ctrl+q")
            self.expect_exit(s)

    def test_a_quick_double_press_on_a_wrong_name_counts_one_miss(self):
        """Two presses of the switch on a wrong name within a double click's time, or Space and
        Enter together, count one miss, as the mouse's double click does. The scan steps every
        second: the presses come when the ring is on the first of two wrong names in a row, so
        that they still fall on a wrong one should the test see the ring late."""
        with self.session("--scan=1") as s:
            s.pointer_to((1, 1), absolute=True)
            self.expect_screen(s, "title")
            self.key(s, "space")
            self.expect_screen(s, "story")
            self.key(s, "Return")
            image = self.settled(s, answers_shown, "question 1 with its answers")
            hits = [score_pixels(image, ACIERTOS)]
            # Question 1 answered with the mouse, for the look of the counters at 1.
            s.click(CENTRES[SLOT_OF[RIGHT_ANSWER[0]]])
            image = self.counted_hit(s, 1, hits, how="a click on ")
            s.pointer_to((1, 1), absolute=True)
            self.assertEqual(SLOT_OF[RIGHT_ANSWER[1]], "left", "question 2's wrong names lie right and lower")
            for wrong, keys in ((1, ["--delay", "120", "space", "space"]), (2, ["space+Return"])):
                seen = []
                if wrong > 1:  # round once more, past the name just chosen
                    self.wait_for_mark(s, "left", seen, f"the ring on the left slot, before {keys}")
                self.wait_for_mark(s, "right", seen, f"the ring on the right slot, for {keys}")
                self.key(s, *keys)
                self.settle(s)
                image = self.settled(s, lambda i: score_pixels(i, FALLOS) != hits[wrong - 1],
                                     f"Fallos counting the miss of {keys}")
                if wrong == 1:
                    self.expect(s, image, score_pixels(image, FALLOS) == hits[1], "fallos-double",
                                f"{keys} on a wrong name counted more than one miss")
            # Question 2 answered with the mouse, for the look of the counters at 2.
            s.click(CENTRES["left"])
            image = self.counted_hit(s, 2, hits, how="a click on ")
            self.expect(s, image, score_pixels(image, FALLOS) == hits[2], "fallos-chord",
                        "Space and Enter together on a wrong name counted more than one miss")
            self.key(s, "ctrl+q")
            self.expect_exit(s)

    # -- the sound choice kept past a lock ----------------------------------------------------

    @staticmethod
    def read(path):
        try:
            with open(path) as f:
                return f.read()
        except OSError:
            return ""

    def conf(self, s):
        return os.path.join(s.env["XDG_CONFIG_HOME"], "ondileta", "ondileta.conf")

    def test_a_lock_left_by_another_machine_holds_the_choice_not_the_window(self):
        s = self.session()

        def stale_lock(s):
            os.makedirs(os.path.dirname(self.conf(s)), exist_ok=True)
            with open(self.conf(s) + ".lock", "w") as f:
                f.write("4242\nondileta\nschool-pc-17\n")

        s.before_program.append(stale_lock)
        with s:
            self.expect_screen(s, "title")
            self.key(s, "m")
            self.key(s, "Return")
            # The window answers while the write waits on the lock: Qt takes a lock from another
            # host for stale only when it is half a minute old.
            self.expect_screen(s, "story", timeout=15)
            self.assertTrue(os.path.exists(self.conf(s) + ".lock"), "the lock went before the window answered")
            self.assertFalse(os.path.exists(self.conf(s)), "the choice was written past the lock")
            self.key(s, "m", "m", "m")  # a burst, on, off and on again: the sound ends on
            windowsession.wait_for(lambda: self.read(self.conf(s)), lambda text: "muted=false" in text,
                                "the last choice on disk", timeout=90)
            self.expect_running(s)
            self.key(s, "space")
            self.expect_screen(s, "quiz")
            s.click(EXIT)
            self.expect_exit(s)
            self.assertNotIn("ondileta:", s.log("program.log"), "the program complained")

    def test_a_choice_that_cannot_be_saved_is_said_once(self):
        plain_file = tempfile.NamedTemporaryFile(prefix="ondileta-not-a-folder-")
        with self.session(env={"XDG_CONFIG_HOME": plain_file.name}) as s:
            self.expect_screen(s, "title")
            self.key(s, "m")
            said = windowsession.wait_for(lambda: s.log("program.log"), lambda text: "could not be saved" in text,
                                       "a word on standard error")
            self.key(s, "m", "m", "Return")
            self.expect_screen(s, "story")
            self.settle(s)
            lines = [line for line in s.log("program.log").splitlines() if line.strip()]
            self.assertEqual(lines, [f"ondileta: {plain_file.name}/ondileta/ondileta.conf: the choice could not be saved; "
                                     "it holds for this run only"], said)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--cursortool", help="the cursor tool built with the tests")
    args, rest = parser.parse_known_args()
    CURSORTOOL = args.cursortool
    sys.argv[1:] = rest
    windowtest.main()
