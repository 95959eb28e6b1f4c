#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A word set of 60 words played whole in the real program, against the animals' game in the same
run: how soon J U G A R opens the story with the set chosen by --set, and the game's peak memory.

Each round plays both games whole, in turn (the order changing each round), each in its own
private Xvfb with openbox, the program pinned to two cores (taskset -c 0,1). J U G A R is clicked
as soon as the title is on the screen; the time from the title to the story is what the set
costs after it is chosen (the animals' is the click's own way through). The peak memory (VmHWM)
is read once question 1 shows its answers and once the end is on the screen. Every wait is on
what the window shows; the set is written by setwriter, as the benchmark's.
    bench/setplay.py BUILD_DIR [ROUNDS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import ImageGrab

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
sys.path.insert(0, TESTS)
from realwindow import screenview  # noqa: E402
from realwindow import windowsession  # noqa: E402
from realwindow import windowtest  # noqa: E402
from realwindow.wholegame import ACIERTOS, CENTRES, END_CAPTION, FALLOS, RIGHT_ANSWER, SLOT_OF  # noqa: E402
from realwindow.wholegame import answers_shown, pixels_of, score_pixels  # noqa: E402
from realwindow.windowsession import PALE, near  # noqa: E402

CORES = "0,1"


def peak_memory(pid):
    """The process's peak resident memory so far (VmHWM), in KiB."""
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))


def pale_in(image, box):
    left, top, right, bottom = box
    p = image.load()
    return sum(near(p[x, y], PALE) for y in range(top, bottom) for x in range(left, right))


class Game:
    """One run of the program in a session of its own, driven as a player would."""

    def __init__(self, build, arguments, label):
        self.s = windowsession.Session("taskset", True, label=label)
        self.s.arguments = ["-c", CORES, os.path.join(build, "src", "ondileta"), *arguments]
        # Pictures of the window read straight from the server: `import` takes a tenth of a second.
        self.s.screenshot = lambda: ImageGrab.grab(xdisplay=self.s.display)

    def grab(self, box=None):
        """The window's picture, or its box, in window pixels (the window at scale 1)."""
        g = self.geometry
        left, top, right, bottom = box or (0, 0, windowsession.WIDTH, windowsession.HEIGHT)
        return ImageGrab.grab((g.x + left, g.y + top, g.x + right, g.y + bottom), xdisplay=self.s.display)

    def start_to_story(self):
        """Starts the program, clicks J U G A R once the title shows; seconds from launch to the
        title and from the title to the story."""
        s = self.s
        s._start_server()
        s._start_window_manager()
        launched = time.monotonic()
        s.game = s._spawn([s.program, *s.arguments], "program.log")
        windows = windowsession.wait_for(lambda: self._viewable(), bool, "the window", timeout=30, interval=0.002)
        s.window_id = windows[0]
        self.geometry = s.geometry()
        title_box = (0, 0) + tuple(b - a for a, b in zip(screenview.TITLE[:2], screenview.TITLE[2:]))
        windowsession.wait_for(lambda: pale_in(self.grab(screenview.TITLE), title_box), lambda n: n >= 30,
                               "the title", interval=0.001)
        titled = time.monotonic()
        s.click(windowtest.LETTERS)
        top = screenview.STORY_LINES[0][1]
        lines = [(l, t - top, r, b - top) for l, t, r, b in screenview.STORY_LINES]
        story = (screenview.STORY_LINES[0][0], top, screenview.STORY_LINES[0][2], screenview.STORY_LINES[-1][3])

        def story_shown():
            image = self.grab(story)
            return all(pale_in(image, (0, line[1], line[2] - line[0], line[3])) >= 5 for line in lines)

        windowsession.wait_for(story_shown, bool, "the story", timeout=30, interval=0.001)
        return titled - launched, time.monotonic() - titled

    def _viewable(self):
        if self.s.game.poll() is not None:
            raise RuntimeError("the program ended:\n" + self.s.log("program.log"))
        return [w for w in self.s.windows_named() if self.s.geometry(w).map_state == "IsViewable"]

    def settled(self, accept, what, timeout=30):
        seen = {}

        def get():
            image = self.grab()
            before, seen["image"] = seen.get("image"), image
            return image if before is not None and before.tobytes() == image.tobytes() else None

        return windowsession.wait_for(get, lambda i: i is not None and accept(i), what, timeout=timeout)

    def to_question_one(self):
        self.s.click(windowtest.LETTERS_AGAIN)
        return self.settled(answers_shown, "question 1 with its answers")

    def answer(self, image, slots, n):
        """Clicks the slots in turn until the question's right answer counts; the window after it."""
        hits, misses = score_pixels(image, ACIERTOS), score_pixels(image, FALLOS)
        for slot in slots:
            self.s.click(CENTRES[slot])
            after = self.settled(lambda i: score_pixels(i, ACIERTOS) != hits or score_pixels(i, FALLOS) != misses,
                                 f"question {n}: an answer counted after the {slot} slot")
            if score_pixels(after, ACIERTOS) != hits:
                return self.settled(lambda i: answers_shown(i) or len(pixels_of(i, END_CAPTION, PALE)) >= 300,
                                    f"question {n + 1} or the end")
            misses = score_pixels(after, FALLOS)
        raise AssertionError(f"question {n}: no slot was the right answer")

    def play(self, known):
        """Question 1, then every question to the end: the peak memory at both, and the questions."""
        image = self.to_question_one()
        at_one = peak_memory(self.s.game.pid)
        n = 0
        while answers_shown(image):
            n += 1
            slots = [SLOT_OF[RIGHT_ANSWER[n - 1]]] if known else list(CENTRES)
            image = self.answer(image, slots, n)
        return at_one, peak_memory(self.s.game.pid), n

    def close(self):
        self.s.close()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    missing = windowsession.missing_tools(True) + [t for t in ("taskset",) if shutil.which(t) is None]
    if missing:
        sys.exit("not installed: " + ", ".join(missing))
    folder = tempfile.mkdtemp(prefix="ondileta-setplay-")
    try:
        subprocess.run([os.path.join(build, "bench", "setwriter"), folder, "1"], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), capture_output=True)
        set_file = os.path.join(folder, "set-01.ondileta")
        results = {"animals": [], "set": []}
        for r in range(rounds):
            order = [("animals", []), ("set", ["--set", set_file])]
            for name, arguments in order if r % 2 == 0 else reversed(order):
                game = Game(build, arguments, f"setplay-{name}")
                try:
                    to_title, to_story = game.start_to_story()
                    at_one, at_end, questions = game.play(known=name == "animals")
                finally:
                    game.close()
                results[name].append((to_title, to_story, at_one, at_end, questions))
                print(f"round {r + 1} {name:8s}: launch to title {to_title * 1000:6.1f} ms, title to story "
                      f"{to_story * 1000:6.1f} ms, peak memory at question 1 {at_one / 1024:6.1f} MiB, "
                      f"at the end {at_end / 1024:6.1f} MiB ({questions} questions)", flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    med = statistics.median
    a, s = results["animals"], results["set"]
    print(f"rounds: {rounds}, the program on cores {CORES}")
    figures = (("launch to title", 0, "ms", 1000), ("title to story (J U G A R clicked at once)", 1, "ms", 1000),
               ("peak memory at question 1", 2, "MiB", 1 / 1024), ("peak memory at the end", 3, "MiB", 1 / 1024))
    for what, i, unit, k in figures:
        ratio = med([x[i] / y[i] for x, y in zip(s, a)])
        print(f"{what}: set {med([x[i] for x in s]) * k:.1f} {unit}, "
              f"animals {med([y[i] for y in a]) * k:.1f} {unit}, ratio {ratio:.3f} (median of the rounds' ratios)")


if __name__ == "__main__":
    main()
