#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The record of the real program: games killed with SIGKILL at random moments keep every answer
the game had made, and nothing else; a game played again and ended with the X follows them; then
the report of that record, rendered by Debian's chromium in headless mode, shows the 35 pictures,
each name in the state the play put it in, and the chart. And a game played while another program
holds the record's lock all along, ended with Ctrl+Q at once, keeps every answer.

A right answer counts as made once the window shows it (the score moves on); one answer more may
be in the record when the kill came between the click and the picture of its result.
"""
import argparse
import fcntl
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse

from questiontable import QUESTIONS
from realwindow import windowsession
from realwindow import windowtest
from realwindow.wholegame import ACIERTOS, CENTRES, END_CAPTION, FALLOS, PALE, RIGHT_ANSWER, SLOT_OF, answers_shown, \
    pixels_of, score_pixels

try:
    from PIL import Image
except ImportError:
    Image = None

PICTURES = None
PLAYER = "Luis <3 & 'Ana'"   # outside input, on the page as text
KILLS = 8
LAST_REACHED = 16            # no game reaches further: the questions after it are never met

# The report's colours (the page's own CSS): each picture's frame, the three states, the chart.
FRAME = (0x5B, 0x3A, 0x8E)
STATES = {"known": (0x1E, 0x7B, 0x45), "learning": (0xC7, 0x64, 0x1A), "notyet": (0x6B, 0x72, 0x80)}
POINT = (0xD8, 0x1B, 0x60)
LINE = (0x15, 0x65, 0xC0)
PAGE_SIZE = (1200, 3200)


def record_lines(path):
    """The record's lines as objects; fails on any line that is not whole."""
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    if data and not data.endswith(b"\n"):
        raise AssertionError(f"the record ends in the middle of a line: {data[-80:]!r}")
    return [json.loads(line) for line in data.split(b"\n") if line]


def games_of(lines):
    games = {}
    for line in lines:
        game = games.setdefault(line["id"], {"start": line["game"], "answers": [], "finished": False})
        if line["type"] == "answer":
            game["answers"].append((line["question"], line["name"], line["misses"]))
        elif line["type"] == "end":
            game["finished"] = True
    return games


def expected_states(games):
    """Where each name stands: right at once in each of its last three games, or met, or not."""
    history = {n: [] for n in range(1, 36)}
    for game in sorted(games.values(), key=lambda g: g["start"]):
        for question, _, misses in game["answers"]:
            history[question].append(misses)
    return {n: "notyet" if not h else "known" if len(h) >= 3 and not any(h[-3:]) else "learning"
            for n, h in history.items()}


def blobs(image, colour, box=None):
    """Bounding boxes (left, top, right, bottom) of the connected areas of exactly one colour."""
    left, top, right, bottom = box or (0, 0, image.width, image.height)
    p = image.load()
    seen, found = set(), []
    for y in range(top, bottom):
        for x in range(left, right):
            if (x, y) in seen or p[x, y] != colour:
                continue
            stack, box_ = [(x, y)], [x, y, x, y]
            seen.add((x, y))
            while stack:
                cx, cy = stack.pop()
                box_ = [min(box_[0], cx), min(box_[1], cy), max(box_[2], cx), max(box_[3], cy)]
                for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
                    if left <= nx < right and top <= ny < bottom and (nx, ny) not in seen and p[nx, ny] == colour:
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            found.append((box_[0], box_[1], box_[2] + 1, box_[3] + 1))
    return found


def joined(boxes, gap=2):
    """The boxes that touch or nearly touch made one: a ring drawn with smoothed edges is found as
    pieces of its exact colour."""
    boxes = list(boxes)
    merged = True
    while merged:
        merged = False
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                a, b = boxes[i], boxes[j]
                if a[0] - gap <= b[2] and b[0] - gap <= a[2] and a[1] - gap <= b[3] and b[1] - gap <= a[3]:
                    boxes[i] = (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))
                    del boxes[j]
                    merged = True
                    break
            if merged:
                break
    return boxes


def picture_difference(shot, frame, gif_path):
    """The least mean difference per channel between the picture file, drawn on white, and the
    inside of a frame, over the places it may have been centred at."""
    with Image.open(gif_path) as f:
        picture = f.convert("RGBA")
    flat = Image.new("RGBA", picture.size, (255, 255, 255, 255))
    flat.alpha_composite(picture)
    flat = flat.convert("RGB")
    w, h = flat.size
    inner = (frame[0] + 2, frame[1] + 2, frame[2] - 2, frame[3] - 2)
    best = None
    cx, cy = inner[0] + (inner[2] - inner[0] - w) // 2, inner[1] + (inner[3] - inner[1] - h) // 2
    want = flat.tobytes()
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            got = shot.crop((cx + dx, cy + dy, cx + dx + w, cy + dy + h)).tobytes()
            d = sum(abs(a - b) for a, b in zip(got, want)) / len(want)
            best = d if best is None else min(best, d)
    return best


class Record(windowtest.SessionTest):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="ondileta-record-")
        self.data = os.path.join(self.home, "data")
        self.seed = int(os.environ.get("RECORD_SEED", time.time_ns() % 1_000_000))
        self.random = random.Random(self.seed)

    def tearDown(self):
        shutil.rmtree(self.home, ignore_errors=True)

    def record_path(self):
        folder = os.path.join(self.data, "ondileta")
        names = [n for n in os.listdir(folder) if n.startswith("record-p-")] if os.path.isdir(folder) else []
        self.assertLessEqual(len(names), 1, names)
        return os.path.join(folder, names[0]) if names else None

    def lines(self):
        path = self.record_path()
        return record_lines(path) if path else []

    # -- playing -----------------------------------------------------------------------

    def shows(self, s, accept, what, timeout=20):
        last = {}

        def get():
            last["image"] = s.window_image()
            return last["image"]

        try:
            return windowsession.wait_for(get, accept, what, timeout=timeout)
        except AssertionError:
            raise AssertionError(f"{what} (seed {self.seed})" + s.keep(last["image"], what)) from None

    def play(self, s, plan, kill):
        """Plays the answers of the plan (a list of (question, misses)), and kills the program at
        the step `kill` (counting every click from the letters on) if it is given. Returns the
        answers made before the kill, as (question, name, misses), and whether the last was
        still unconfirmed."""
        steps = 0
        made, pending = [], False

        def maybe_kill(confirmed):
            nonlocal steps
            steps += 1
            if kill is None or steps != kill[0]:
                return False
            wait_first, delay = kill[1], kill[2]
            if wait_first:
                confirmed()
            time.sleep(delay)
            os.kill(s.game.pid, signal.SIGKILL)
            s.game.wait(timeout=30)
            return True

        self.go_to(s, "title")
        # Nothing is written before the quiz opens: the record is as the last run left it.
        before = self.lines()
        s.click(windowtest.LETTERS)
        if maybe_kill(lambda: self.expect_screen(s, "story")):
            return made, False
        self.expect_screen(s, "story")
        self.assertEqual(self.lines(), before, "the record changed before the quiz opened")
        s.click(windowtest.LETTERS_AGAIN)
        if maybe_kill(lambda: self.expect_screen(s, "quiz")):
            return made, False
        image = self.shows(s, answers_shown, "question 1 with its answers")
        for question, misses in plan:
            right = SLOT_OF[RIGHT_ANSWER[question - 1]]
            wrong = [slot for slot in CENTRES if slot != right]
            for i in range(misses):
                fallos = score_pixels(image, FALLOS)
                s.click(CENTRES[wrong[i % 2]])
                seen = lambda: self.shows(s, lambda im: score_pixels(im, FALLOS) != fallos,
                                          f"question {question}: Fallos counting a miss")
                if maybe_kill(seen):
                    return made, False
                image = seen()
            aciertos = score_pixels(image, ACIERTOS)
            s.click(CENTRES[right])
            made.append((question, RIGHT_ANSWER_NAMES[question - 1], misses))
            last = question == len(QUESTIONS)
            counted = lambda: self.shows(
                s, lambda im: score_pixels(im, ACIERTOS) != aciertos and
                (len(pixels_of(im, END_CAPTION, PALE)) >= 300 if last else answers_shown(im)),
                f"question {question} counted")
            confirmed = {}
            if maybe_kill(lambda: confirmed.setdefault("image", counted())):
                return made, "image" not in confirmed
            image = counted()
        return made, False

    def random_plan(self, length):
        # Questions 1 and 2 are always right at once, so that three games make them known.
        return [(q, 0 if q <= 2 or self.random.random() < 0.7 else self.random.choice((1, 2)))
                for q in range(1, length + 1)]

    def check_killed_game(self, before_ids, made, maybe_one_more):
        lines = self.lines()
        games = games_of(lines)
        new = [g for i, g in games.items() if i not in before_ids]
        self.assertLessEqual(len(new), 1, f"one game per run (seed {self.seed})")
        answers = new[0]["answers"] if new else []
        confirmed = made[:-1] if maybe_one_more else made
        self.assertEqual(answers[:len(confirmed)], confirmed,
                         f"the record holds every answer made before the kill (seed {self.seed})")
        self.assertEqual(answers, made[:len(answers)], f"and nothing the game did not make (seed {self.seed})")
        self.assertTrue(len(answers) in (len(confirmed), len(made)), f"seed {self.seed}")
        return games

    # -- the test ----------------------------------------------------------------------

    def test_killed_games_then_a_game_played_again_then_the_report(self):
        for tool in ("chromium",):
            if shutil.which(tool) is None:
                self.skipTest(f"{tool} is not installed")
        s = self.open(label="Record-kills")
        s.env["XDG_DATA_HOME"] = self.data
        s.arguments = ["--player", PLAYER]
        with s:
            self.assertFalse(os.path.exists(self.data), "the data folder made before the first screen")
            for run in range(KILLS):
                ids = set(games_of(self.lines()))
                # The first three runs reach question 3 at least; the others may end anywhere,
                # from the story on.
                length = self.random.randint(3 if run < 3 else 0, LAST_REACHED - 1)
                plan = self.random_plan(length)
                steps = 2 + sum(1 + m for _, m in plan)
                kill = (self.random.randint(2 if run >= 3 else steps, steps), self.random.random() < 0.5,
                        self.random.uniform(0, 0.3))
                made, maybe_one_more = self.play(s, plan, kill)
                print(f"seed {self.seed}, run {run}: killed at click {kill[0]} of {steps}"
                      f"{', once its result showed' if kill[1] else ''}, {kill[2] * 1000:.0f} ms on; "
                      f"{len(made)} answers made{', the last unconfirmed' if maybe_one_more else ''}", flush=True)
                self.check_killed_game(ids, made, maybe_one_more)
                s.start_program()
            # Played again, and ended with the X after question 12: every answer is kept.
            ids = set(games_of(self.lines()))
            plan = self.random_plan(12)
            made, _ = self.play(s, plan, None)
            s.click(windowtest.EXIT)
            status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit", timeout=15)
            self.assertEqual(status, 0, s.log("program.log"))
            games = games_of(self.lines())
            (last,) = [g for i, g in games.items() if i not in ids]
            self.assertEqual(last["answers"], made)
            self.assertFalse(last["finished"])
            self.check_report_opens(s)
        self.check_report(games)

    def test_a_lock_held_by_another_program_loses_no_answer(self):
        """flock(1) holds the record's lock all along: ten quick answers, then Ctrl+Q, keep ten."""
        if shutil.which("flock") is None:
            self.skipTest("flock is not installed")
        folder = os.path.join(self.data, "ondileta")
        os.makedirs(folder, mode=0o700)
        lock = os.path.join(folder, "record.lock")
        holder = subprocess.Popen(["flock", lock, "cat"], stdin=subprocess.PIPE)
        try:
            def held_elsewhere():
                with open(lock, "a") as f:
                    try:
                        fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
                    except BlockingIOError:
                        return True
                    return False  # ours, let go as it closes

            windowsession.wait_for(held_elsewhere, bool, "the lock held by flock")
            s = self.open(label="Record-lock")
            s.env["XDG_DATA_HOME"] = self.data
            s.arguments = ["--player", PLAYER]
            with s:
                made, _ = self.play(s, [(q, 0) for q in range(1, 11)], None)
                s.xdotool("key", "--clearmodifiers", "ctrl+q")
                status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit", timeout=15)
                self.assertEqual(status, 0, s.log("program.log"))
                (game,) = games_of(self.lines()).values()
                self.assertEqual(game["answers"], made)
                self.assertEqual(s.log("program.log").count("lock"), 1, s.log("program.log"))
        finally:
            holder.stdin.close()
            holder.wait(timeout=30)

    def check_report_opens(self, s):
        """--report writes the page in the cache and hands it to the desktop's opener."""
        bin_dir = os.path.join(self.home, "bin")
        os.makedirs(bin_dir)
        opened = os.path.join(self.home, "opened")
        with open(os.path.join(bin_dir, "xdg-open"), "w") as f:
            f.write(f'#!/bin/sh\necho "$@" > "{opened}.part" && mv "{opened}.part" "{opened}"\n')
        os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
        env = dict(s.env, PATH=bin_dir + os.pathsep + os.environ["PATH"])
        result = subprocess.run([windowtest.PROGRAM, "--report", "--player", PLAYER], env=env, capture_output=True,
                                timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        page = result.stdout.decode().strip()
        self.assertTrue(page.startswith(os.path.join(s.env["XDG_CACHE_HOME"], "ondileta") + "/"), page)
        def read_opened():
            if not os.path.exists(opened):
                return None
            with open(opened) as f:
                return f.read().strip()

        url = windowsession.wait_for(read_opened,
                                  lambda u: u is not None, "the page handed to xdg-open")
        self.assertTrue(url.startswith("file://"), url)
        self.assertEqual(urllib.parse.unquote(url[len("file://"):]), page)

    def check_report(self, games):
        page = os.path.join(self.home, "informe.html")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(XDG_DATA_HOME=self.data, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"), XDG_RUNTIME_DIR=self.home)
        result = subprocess.run([windowtest.PROGRAM, "--player", PLAYER, f"--report={page}"], env=env,
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode().strip(), page)
        with open(page, encoding="utf-8") as f:
            html = f.read()
        self.assertIn("Luis &lt;3 &amp; &#39;Ana&#39;", html)
        if shutil.which("tidy"):
            tidy = subprocess.run(["tidy", "-errors", "-q", page], capture_output=True, timeout=60)
            self.assertEqual(tidy.returncode, 0, "tidy: " + tidy.stderr.decode())

        shot = self.render(page)
        states = expected_states(games)
        self.assertTrue({"known", "learning", "notyet"} <= set(states.values()), states)
        frames = sorted(blobs(shot, FRAME), key=lambda b: (b[1], b[0]))
        frames = [f for f in frames if f[2] - f[0] > 150 and f[3] - f[1] > 150]
        self.assertEqual(len(frames), len(QUESTIONS), f"{len(QUESTIONS)} framed pictures{self.kept(shot, 'frames')}")
        rows = sorted({f[1] for f in frames})
        self.assertEqual(len(rows), 7, rows)
        for n, frame in enumerate(frames, 1):
            gif = os.path.join(PICTURES, f"image{n:02d}.gif")
            difference = picture_difference(shot, frame, gif)
            self.assertLess(difference, 6, f"question {n}'s picture is not its own, or broken{self.kept(shot, f'picture-{n}')}")
            # The state: the badge right below the frame.
            below = (frame[0], frame[3], frame[2], frame[3] + 60)
            shown = [state for state, colour in STATES.items()
                     if any(b[2] - b[0] > 150 for b in blobs(shot, colour, below))]
            self.assertEqual(shown, [states[n]], f"question {n}{self.kept(shot, f'state-{n}')}")
        # The chart, above the pictures and down to its line's lowest point (its key is further
        # down): a point for each game, higher for more first tries, hollow for a game left half-way.
        above = frames[0][1] - 120
        lowest = max(y for y in range(above) for x in range(0, shot.width, 2) if shot.getpixel((x, y)) == LINE)
        chart = (0, 0, shot.width, lowest + 12)
        points = sorted(joined(blobs(shot, POINT, chart)), key=lambda b: b[0])
        points = [p for p in points if p[2] - p[0] >= 4]
        ordered = sorted(games.values(), key=lambda g: g["start"])
        self.assertEqual(len(points), len(ordered), f"one point per game{self.kept(shot, 'chart')}")
        for p, g in zip(points, ordered):
            middle = shot.getpixel(((p[0] + p[2]) // 2, (p[1] + p[3]) // 2))
            self.assertEqual(middle == (255, 255, 255), not g["finished"],
                             f"a game left half-way, and it alone, is a hollow point{self.kept(shot, 'chart')}")
        self.assertGreater(sum(1 for y in range(chart[3]) for x in range(0, shot.width, 2)
                               if shot.getpixel((x, y)) == LINE), 50, "the chart's line")
        first_tries = [sum(1 for a in g["answers"] if a[2] == 0) for g in ordered]
        middles = [(p[1] + p[3]) / 2 for p in points]
        for i in range(len(points)):
            for j in range(len(points)):
                if first_tries[i] > first_tries[j]:
                    self.assertLess(middles[i], middles[j], f"games {i} and {j}: {first_tries}")
                elif first_tries[i] == first_tries[j]:
                    self.assertAlmostEqual(middles[i], middles[j], delta=1.5)

    def kept(self, image, what):
        if not windowtest.ARTIFACTS:
            return ""
        os.makedirs(windowtest.ARTIFACTS, exist_ok=True)
        path = os.path.join(windowtest.ARTIFACTS, f"Record-report-{what}.png")
        image.save(path)
        return f" (picture kept in {path})"

    def render(self, page):
        profile = tempfile.mkdtemp(prefix="chromium-", dir=self.home)
        shot = os.path.join(self.home, "report.png")
        argv = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}", "--hide-scrollbars",
                "--force-device-scale-factor=1", f"--window-size={PAGE_SIZE[0]},{PAGE_SIZE[1]}",
                f"--screenshot={shot}"]
        if os.geteuid() == 0:
            argv.append("--no-sandbox")  # chromium's sandbox will not run as root
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(HOME=profile, XDG_CONFIG_HOME=profile, XDG_CACHE_HOME=profile)
        result = subprocess.run(argv + ["file://" + page], env=env, capture_output=True, timeout=300,
                                stdin=subprocess.DEVNULL)
        self.assertTrue(os.path.exists(shot), f"chromium made no screenshot ({result.returncode}): "
                        + result.stderr.decode(errors="replace")[-2000:])
        with Image.open(shot) as f:
            return f.convert("RGB")


RIGHT_ANSWER_NAMES = [right for right, *_ in QUESTIONS]


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--pictures", required=True, help="the folder of the game's built pictures")
    args, rest = parser.parse_known_args()
    PICTURES = args.pictures
    sys.argv[1:] = rest
    windowtest.main()
