#!/usr/bin/python3
"""A whole game played with the keys alone, as with two switches: Enter on the title, Space on the
story, then in each question Tab, the arrows and Space step over the names and Enter chooses;
Ctrl+Q ends the program. The mark of the focused name comes with a key and goes with the mouse.
"""
from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowsession import ANSWER
import test_full_game as full  # as a module, so that its own game is not run here too
from test_full_game import RIGHT_ANSWER, SLOT_OF, SLOTS, WRONG_CLICKS, ACIERTOS, FALLOS, answers_shown, pixels_of, score_pixels

ORDER = ["left", "right", "lower"]  # the focus steps over the slots in this order


class KeysGame(full.FullGame):
    def test_the_whole_game(self):
        with self.open(True, label="KeysGame-openbox") as s:
            self.play(s)

    def key(self, s, *keys):
        s.xdotool("key", "--clearmodifiers", *keys)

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
        self.key(s, "Return")
        self.expect_screen(s, "story")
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
                self.key(s, "Return")
                wrong += 1
                image = self.settled(s, lambda i: score_pixels(i, FALLOS) == hits[wrong],
                                     f"question {n}: Fallos counting {wrong} after Enter on the {slot} slot")
            self.step_to(s, focus, SLOT_OF[letter])
            self.key(s, "Return")
            image = self.counted_hit(s, n, hits, how="Enter on ")
        self.expect_end(s, image, hits, wrong)
        # On the end screen the game's keys do nothing; Ctrl+Q ends the program.
        self.key(s, "Return", "space", "Tab")
        after = self.settled(s, lambda i: True, "the end screen after keys")
        self.expect(s, after, after.tobytes() == image.tobytes(), "end-keys", "a key changed the end screen")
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
