#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game played with the keys alone, as with two switches: Enter on the title, Space on the
story, then in each question Tab, the arrows and Space step over the names and Enter chooses;
Ctrl+Q ends the program. The mark of the focused name comes with a key and goes with the mouse.
A key held down, past the keyboard's repeat delay, acts once; the end screen takes no key.
"""
from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowsession import ANSWER
from realwindow import wholegame
from realwindow.wholegame import RIGHT_ANSWER, SLOT_OF, SLOTS, WRONG_CLICKS, ACIERTOS, FALLOS, answers_shown, pixels_of, score_pixels

ORDER = ["left", "right", "lower"]  # the focus steps over the slots in this order


class KeysGame(wholegame.WholeGame):
    def test_the_whole_game(self):
        with self.open(True, label="KeysGame-openbox") as s:
            self.play(s)

    def key(self, s, *keys):
        s.xdotool("key", "--clearmodifiers", *keys)

    def hold(self, s, key, repeats=8):
        """Holds a key down until the X server has sent the window that many of its repeats (as a
        watcher of the window's key events of its own sees them), then lets it go."""
        log = f"xev-{len(s.helpers)}.log"
        watcher = s.start_helper(["stdbuf", "-oL", "xev", "-id", hex(s.window_id), "-event", "keyboard"], log)
        s.xdotool("keydown", "--clearmodifiers", key)
        try:
            # the first press and then the repeats, each a release and a press again
            windowsession.wait_for(lambda: s.log(log).count("KeyPress event"), lambda n: n > repeats,
                                   f"{repeats} repeats of {key} held down")
        finally:
            s.xdotool("keyup", key)
            watcher.terminate()
            watcher.wait()

    def step_to(self, s, focus, slot):
        """Steps the focus from slot index focus (None: no focus yet) to slot; the new index."""
        target = ORDER.index(slot)
        if focus is None:
            self.key(s, "Tab")
            focus = 0
        while focus != target:
            # forwards with Right or Down, backwards with Left, as is shorter
            if (target - focus) % 3 == 1:
                self.key(s, "Right" if focus % 2 else "Down")
                focus = (focus + 1) % 3
            else:
                self.key(s, "Left")
                focus = (focus - 1) % 3
        return focus

    def play(self, s):
        self.expect_screen(s, "title")
        self.hold(s, "Return")  # one press: the story, not the quiz beyond it
        self.expect_screen(s, "story")
        self.still_screen(s, "story")
        self.key(s, "space")
        self.expect_screen(s, "quiz")
        image = self.settled(s, answers_shown, "question 1 with its answers")
        hits = [score_pixels(image, ACIERTOS)]
        self.expect_mark(s, image)
        wrong = 0
        for n, letter in enumerate(RIGHT_ANSWER, 1):
            focus = None
            for slot in WRONG_CLICKS.get(n, ()):
                focus = self.step_to(s, focus, slot)
                held = wrong == 0  # the first miss with Enter held down: one miss all the same
                if held:
                    self.hold(s, "Return")
                else:
                    self.key(s, "Return")
                wrong += 1
                image = self.settled(s, lambda i: score_pixels(i, FALLOS) == hits[wrong],
                                     f"question {n}: Fallos counting {wrong} after Enter on the {slot} slot")
                if held:
                    self.settle(s)
                    image = s.window_image()
                    self.expect(s, image, score_pixels(image, FALLOS) == hits[wrong], "held-enter",
                                f"question {n}: Enter held on a wrong name counted more than one miss")
            self.step_to(s, focus, SLOT_OF[letter])
            self.key(s, "Return")
            image = self.counted_hit(s, n, hits, how="Enter on ")
        self.expect_end(s, image, hits, wrong)
        # On the end screen the game's keys do nothing: a step first, then a choice, would show as a
        # mark, a name said or a count. Ctrl+Alt+Q ends nothing; Ctrl+Q ends the program.
        self.key(s, "Tab", "Return", "Right", "KP_Enter", "space", "Return", "Left", "Return", "ctrl+alt+q")
        self.settle(s)
        after = self.settled(s, lambda i: True, "the end screen after keys")
        self.expect(s, after, after.tobytes() == image.tobytes(), "end-keys", "a key changed the end screen")
        self.assertIsNone(s.game.poll(), "Ctrl+Alt+Q ended the program")
        self.key(s, "ctrl+q")
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status",
                                     timeout=15)
        self.assertEqual(status, 0, s.log("program.log"))

    def expect_mark(self, s, image):
        """No mark before a key; Tab marks the left slot's name; a move of the mouse takes it away."""
        inked = lambda i: len(pixels_of(i, SLOTS["left"], ANSWER))
        plain = inked(image)
        self.key(s, "Tab")
        marked = self.settled(s, lambda i: inked(i) > plain + 60, "the mark round the left slot's name")
        s.pointer_to(windowtest.HULL)
        s.pointer_to(windowtest.HULL_MIDDLE)
        unmarked = self.settled(s, lambda i: inked(i) == plain, "the mark gone after the mouse moved")
        self.expect(s, unmarked, score_pixels(unmarked, ACIERTOS) == score_pixels(marked, ACIERTOS), "mark",
                    "a key or a move of the mouse counted something")


if __name__ == "__main__":
    windowtest.main()
