#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A word set made in the word maker's real window as a teacher makes one, then played in the game.

Under Xvfb and openbox, with HOME, the XDG folders and a PulseAudio of the test's own, the built
ondileta-words is driven by its keys alone: a new set's title typed, four words added and typed,
each given a picture the test drew (three PNGs and an SVG, each a flat colour of its own) through
Qt's own file dialog, the path typed and Return; one word's sound made by the computer's voice and
another's recorded from the microphone (the null sink's monitor), a clip spoken by espeak-ng played
into the sink while the word maker records; then Save as into the user's sets folder by its name
alone. Each step waits on what the window shows: its title, the dialogs' windows and their focus,
the picture's colour in the window.

Then `ondileta-words check` on the file says it plays whole; the file holds the four words with the
pictures given (the SVG as it was), and pocketsphinx hears the voiced and the recorded WAV as their
words among the four. Last, the game started on the file is played to the end: each question's
word known by its picture's colour, its three names read against the caption tool's drawing of the
set's words, the right one chosen; the four words each asked once, and "F i n" reached.
"""
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

from PIL import Image, ImageChops, ImageDraw

from realwindow import windowsession
from realwindow import windowtest
from realwindow import wholegame
from realwindow.wholegame import ACIERTOS, END_CAPTION, SAME_WORD, normalised, pixels_of, score_pixels, unlike
from realwindow.windowsession import ANSWER, PALE, near
from realwindow.windowtest import EXIT, LETTERS_AGAIN
from sound import analysis as sa
from sound import session as ss
from test_sets import INSIDE, ROWS, picture_word, question_shown, svg

WORD_MAKER = None  # the built ondileta-words, from --words
TITLE = "Mis animales"
NAME = "mis animales"  # the file's name, typed into Save as
# (word, its picture's colour, the picture's file): colours none of the game's window, as the set
# test's; one picture an SVG.
WORDS = [
    ("cat", (0, 240, 0), "cat.png"),
    ("dog", (240, 0, 240), "dog.png"),
    ("fish", (0, 240, 200), "fish.svg"),
    ("bird", (240, 0, 120), "bird.png"),
]
COLOUR = {word: colour for word, colour, _ in WORDS}
VOICED = "dog"      # its sound by the computer's voice
RECORDED = "bird"   # its sound from the microphone

# A picture's colour in the word maker's window: its row's small picture and the sail beside the
# list together cover at least this many pixels of it.
PICTURE_SHOWN = 1500
# A change of the window no larger than this (width, height) is a row's play button coming on.
SMALL_CHANGE = (160, 60)
MICROPHONE = "ondileta_microphone"  # the sink's monitor, given as a source of its own
# Waits on the word maker, its dialogs and the game: limits for a machine busy with other work.
WAIT = 60


def png(colour, size):
    """A PNG of a flat colour with a black disc in its middle."""
    image = Image.new("RGB", size, colour)
    w, h = size
    r = min(w, h) // 3
    ImageDraw.Draw(image).ellipse((w // 2 - r, h // 2 - r, w // 2 + r, h // 2 + r), fill=(0, 0, 0))
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


def spoken_clip(word, path):
    """The word said by espeak-ng into a WAV, played into the microphone as a child says it."""
    subprocess.run(["espeak-ng", "-v", "en-us", "-s", "120", "-w", path, word], check=True, capture_output=True,
                   timeout=60)
    return path


class MakerSession(windowsession.Session):
    """An X session whose first program is the word maker; the game may follow in the same server."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.maker = None
        self.maker_window = None

    def start_program(self):
        if self.maker is not None:
            return super().start_program()
        self.maker = self.start_helper([WORD_MAKER], "maker.log")
        self.maker_window = self.wait_for_window_named(r"— ondileta-words$")
        return self.maker_window

    def maker_running(self):
        if self.maker.poll() is not None:
            raise AssertionError(f"the word maker ended with status {self.maker.returncode}:\n" + self.log("maker.log"))
        return True

    def visible_named(self, pattern):
        """The viewable windows whose names match the pattern, as xdotool finds them."""
        found = self.x("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
        return [int(w) for w in found.split()]

    def wait_for_window_named(self, pattern, timeout=WAIT):
        found = windowsession.wait_for(lambda: self.maker_running() and self.visible_named(pattern),
                                       lambda ws: len(ws) == 1, f"one window named {pattern!r}", timeout=timeout)
        return found[0]

    def name_of(self, window):
        return self.x("xdotool", "getwindowname", str(window), check=False).rstrip("\n")

    def focused(self):
        text = self.x("xdotool", "getwindowfocus", check=False).strip()
        return int(text) if text.isdigit() else None

    def wait_for_focus(self, window, what):
        windowsession.wait_for(lambda: self.maker_running() and self.focused(), lambda f: f == window,
                               f"the focus on {what}", timeout=WAIT)

    def wait_for_maker_name(self, accept, what):
        return windowsession.wait_for(lambda: self.maker_running() and self.name_of(self.maker_window), accept,
                                      f"the word maker's title {what}", timeout=WAIT)

    def maker_image(self):
        g = self.geometry(self.maker_window)
        return self.screenshot().crop((g.x, g.y, g.x + g.width, g.y + g.height))

    def keys(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.xdotool("type", "--clearmodifiers", "--delay", "20", text)


class WordMakerTest(wholegame.WholeGame):
    """A set made in the word maker's window, checked, heard and played in the game."""

    def setUp(self):
        missing = windowsession.missing_tools(True) + ss.missing_tools()
        missing += [tool for tool in ("espeak-ng", "sox") if not shutil.which(tool)]
        if missing:
            self.skipTest("not installed: " + ", ".join(missing))
        self.folder = tempfile.mkdtemp(prefix="ondileta-wordmaker-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def open_session(self):
        s = MakerSession(windowtest.PROGRAM, True, self.screen, windowtest.ARTIFACTS, "WordMaker", 1)
        s.roundtrip = windowtest.ROUNDTRIP
        # Both programs find the sound server as on a desktop, in their XDG_RUNTIME_DIR.
        for name in [k for k in s.env if k.startswith("PULSE_")]:
            del s.env[name]
        # A teacher's desktop in Spanish, whatever language the tests run in: the dialogs are known by
        # their titles.
        s.env["LANGUAGE"] = "es"
        self.server = ss.SoundServer.attach(s)
        # Qt lists no sink's monitor among the inputs: the monitor is given again as a source.
        s.before_program.append(lambda s: (
            self.server.pactl("load-module", "module-remap-source", f"master={ss.SINK}.monitor",
                              f"source_name={MICROPHONE}", "channels=1"),
            self.server.pactl("set-default-source", MICROPHONE)))
        return s

    def fail_with(self, s, what, message):
        self.fail(f"{message}{s.keep(s.screenshot(), what)}\nthe word maker wrote:\n{s.log('maker.log')}")

    # -- the word maker -------------------------------------------------------------------

    def dialog(self, s, name, answer):
        """Waits for the file dialog named name to take the focus, types the answer into its file
        field and Return, and waits for it to go."""
        try:
            dialog = s.wait_for_window_named("^" + re.escape(name) + "$")
            s.wait_for_focus(dialog, f"the dialog {name!r}")
        except AssertionError as e:
            self.fail_with(s, "no-dialog", str(e))
        s.type(answer)
        s.keys("Return")
        try:
            windowsession.wait_for(lambda: s.maker_running() and s.visible_named("^" + re.escape(name) + "$"),
                                   lambda ws: not ws, f"the dialog {name!r} closing", timeout=WAIT)
            s.wait_for_focus(s.maker_window, "the word maker after the dialog")
        except AssertionError as e:
            self.fail_with(s, "dialog-stays", str(e))

    def colour_shown(self, s, colour):
        p = s.maker_image()
        return sum(1 for rgb in p.getdata() if near(rgb, colour, INSIDE))

    def make_set(self, s):
        pictures = {}
        for word, colour, file in WORDS:
            path = os.path.join(self.folder, file)
            with open(path, "wb") as f:
                f.write(svg(colour, (90, 60), "diamond") if file.endswith(".svg") else png(colour, (80, 60)))
            pictures[word] = path

        s.wait_for_focus(s.maker_window, "the word maker")
        self.assertEqual(s.name_of(s.maker_window), "Juego nuevo — ondileta-words")
        s.type(TITLE)
        s.wait_for_maker_name(lambda name: name.startswith("*"), "marking the unsaved title")
        for word, colour, _ in WORDS:
            s.keys("Insert")  # a new word, its written word edited in place
            s.type(word)
            s.keys("Return")
            s.keys("ctrl+i")
            self.dialog(s, "Elegir el dibujo", pictures[word])
            try:
                windowsession.wait_for(lambda: self.colour_shown(s, colour), lambda n: n >= PICTURE_SHOWN,
                                       f"{word}'s picture in the window", timeout=WAIT)
            except AssertionError as e:
                self.fail_with(s, f"picture-{word}", str(e))
        return pictures

    def after_change(self, s, before, what):
        """The window once it differs from before only in a small part, as a row's play button that
        comes on: the voice's or the recording's lines gone, the meter hidden."""
        def small(image):
            box = ImageChops.difference(before, image).getbbox()
            return box is not None and box[2] - box[0] <= SMALL_CHANGE[0] and box[3] - box[1] <= SMALL_CHANGE[1]
        try:
            return windowsession.wait_for(s.maker_image, small, what, timeout=WAIT, interval=0.2)
        except AssertionError:
            self.fail_with(s, re.sub(r"\W+", "-", what), f"{what}: the window still shows more")

    def steady_change(self, s, before, what):
        """The window once it differs from before and two pictures in a row are the same."""
        seen = {}

        def get():
            image = s.maker_image()
            last, seen["image"] = seen.get("image"), image
            changed = ImageChops.difference(before, image).getbbox() is not None
            return image if changed and last is not None and last.tobytes() == image.tobytes() else None
        try:
            return windowsession.wait_for(get, lambda image: image is not None, what, timeout=WAIT, interval=0.1)
        except AssertionError as e:
            self.fail_with(s, re.sub(r"\W+", "-", what), str(e))

    def choose_row(self, s, key, count, what):
        """The list's chosen word moved by count presses of key; the window once it shows it."""
        before = s.maker_image()
        s.keys(*[key] * count)
        return self.steady_change(s, before, what)

    def microphone_streams(self):
        """The recording streams on the microphone, as the sound server lists them."""
        sources = self.server.pactl("list", "short", "sources").stdout.decode()
        index = next((line.split("\t")[0] for line in sources.splitlines() if line.split("\t")[1:2] == [MICROPHONE]),
                     None)
        outputs = self.server.pactl("list", "short", "source-outputs").stdout.decode()
        return [line for line in outputs.splitlines() if line.split("\t")[1:2] == [index]]

    def give_sounds(self, s):
        """The voiced word's sound from the computer's voice, the recorded one's from the microphone;
        the list's chosen word is the last, and the focus in the list."""
        rows = [word for word, *_ in WORDS]
        apart = rows.index(RECORDED) - rows.index(VOICED)
        before = self.choose_row(s, "Up", apart, f"{VOICED} chosen")
        s.keys("ctrl+d")
        self.after_change(s, before, f"{VOICED} said by the computer's voice")

        clip = spoken_clip(RECORDED, os.path.join(self.folder, "said.wav"))
        before = self.choose_row(s, "Down", apart, f"{RECORDED} chosen")
        s.keys("ctrl+r")
        try:
            windowsession.wait_for(self.microphone_streams, bool, "the word maker recording the microphone",
                                   timeout=WAIT)
        except AssertionError as e:
            self.fail_with(s, "not-recording", str(e))
        # The meter shown, at rest in the silence before the word.
        quiet = self.steady_change(s, before, "the meter shown")
        player = self.server.spawn(["paplay", "--device=" + ss.SINK, clip], "paplay.log")
        # The meter rises with the word and falls back in the silence after it: looked at while it plays.
        moved = False
        while not moved:
            playing = player.poll() is None
            moved = ImageChops.difference(quiet, s.maker_image()).getbbox() is not None
            if not playing:
                break
        self.assertEqual(player.wait(timeout=WAIT), 0, self.server.log("paplay.log"))
        self.assertTrue(moved, "the meter did not move with the word" + s.keep(s.screenshot(), "meter"))
        s.keys("ctrl+r")
        self.after_change(s, before, f"{RECORDED} recorded")

    def save_as(self, s):
        s.keys("ctrl+shift+s")
        self.dialog(s, "Guardar el juego de palabras", NAME)
        path = os.path.join(s.env["XDG_DATA_HOME"], "ondileta", "sets", NAME + ".ondileta")
        try:
            s.wait_for_maker_name(lambda name: name == f"{NAME}.ondileta — ondileta-words", "naming the saved file")
        except AssertionError as e:
            self.fail_with(s, "not-saved", str(e))
        self.assertTrue(os.path.isfile(path), f"no set at {path}")
        return path

    # -- the file -------------------------------------------------------------------------

    def check_file(self, s, path, pictures, sounds):
        env = dict(s.env, QT_QPA_PLATFORM="offscreen")
        checked = subprocess.run([WORD_MAKER, "check", path], env=env, capture_output=True, text=True, timeout=120)
        self.assertEqual(checked.returncode, 0, f"ondileta-words check:\n{checked.stdout}{checked.stderr}")
        with zipfile.ZipFile(path) as archive:
            description = json.loads(archive.read("set.json"))
            self.assertEqual(description["title"], TITLE)
            listed = {entry["word"]: entry for entry in description["words"]}
            self.assertEqual(sorted(listed), sorted(COLOUR), description)
            for word, entry in listed.items():
                with open(pictures[word], "rb") as f:
                    given = f.read()
                stored = archive.read(entry["picture"])
                if pictures[word].endswith(".svg"):
                    self.assertEqual(stored, given, f"{word}'s SVG as it was given")
                else:
                    with Image.open(io.BytesIO(stored)) as picture:
                        self.assertEqual(picture.convert("RGB").getpixel((2, 2)), COLOUR[word], word)
            for word in sounds:
                self.assertIn("sound", listed[word], f"{word} has no sound")
                wav = os.path.join(self.folder, f"stored-{word}.wav")
                with open(wav, "wb") as f:
                    f.write(archive.read(listed[word]["sound"]))
                mono = os.path.join(self.folder, f"stored-{word}-mono.wav")
                subprocess.run(["sox", "-D", wav, "-c", "1", "-b", "16", mono], check=True, timeout=60)
                samples, rate = sa.read_wav(mono)
                heard = sa.recognise(samples, sorted(COLOUR), rate)
                self.assertEqual(heard, word, f"the stored sound of {word} heard among {sorted(COLOUR)}")
            for word in set(listed) - set(sounds):
                self.assertNotIn("sound", listed[word], f"{word} was given no sound")

    # -- the game -------------------------------------------------------------------------

    def drawn(self, s):
        """The set's words as the game draws a name of the animals' width: the words are short."""
        if getattr(s, "set_words", None) is None:
            folder = os.path.join(s._dir, "captions")
            os.makedirs(folder)
            self.draw_captions(s, folder, wholegame.ANSWER_WIDTH, list(COLOUR))
            s.set_words = {}
            for word in COLOUR:
                with Image.open(os.path.join(folder, word + ".png")) as picture:
                    drawn = picture.convert("RGB")
                s.set_words[word] = normalised(pixels_of(drawn, (0, 0) + drawn.size, ANSWER))
        return s.set_words

    def picture_word(self, image):
        return picture_word(image, COLOUR)

    def question_shown(self, image):
        return question_shown(image, COLOUR)

    def names(self, s, image, n):
        """Each slot's name read as the word it looks most like, and the middle of its ink."""
        drawn = self.drawn(s)
        shown = {}
        for slot, box in ROWS.items():
            ink = pixels_of(image, box, ANSWER)
            drawing = normalised(ink)
            word = min(drawn, key=lambda w: unlike(drawn[w], drawing))
            self.expect(s, image, unlike(drawn[word], drawing) <= SAME_WORD, f"names-{n}",
                        f"question {n}: the {slot} name reads as no word of the set "
                        f"({unlike(drawn[word], drawing):.2f} unlike {word!r})")
            xs = [x for x, _ in ink]
            shown[word] = (box[0] + (min(xs) + max(xs)) // 2, (box[1] + box[3]) // 2)
        self.expect(s, image, len(shown) == 3, f"names-{n}", f"question {n}: the names {sorted(shown)}")
        return shown

    def play_set(self, s, path):
        s.program = windowtest.PROGRAM
        s.arguments = ["--set", path]
        s.start_program()
        self.go_to(s, "story")
        s.click(LETTERS_AGAIN)
        image = self.settled(s, self.question_shown, "the set's first question", timeout=WAIT)
        hits = [score_pixels(image, ACIERTOS)]
        asked = []
        for n in range(1, len(WORDS) + 1):
            word, _ = self.picture_word(image)
            self.expect(s, image, word not in asked, f"picture-{n}", f"question {n}: {word} again, after {asked}")
            asked.append(word)
            names = self.names(s, image, n)
            self.expect(s, image, word in names, f"names-{n}", f"question {n}: {word} is not among {sorted(names)}")
            s.click(names[word])
            counted = lambda i: score_pixels(i, ACIERTOS) != hits[-1]
            if n == len(WORDS):
                image = self.settled(s, lambda i: counted(i) and len(pixels_of(i, END_CAPTION, PALE)) >= 300,
                                     "F i n after the last word", timeout=WAIT)
            else:
                image = self.settled(s, lambda i: counted(i) and self.question_shown(i)
                                     and self.picture_word(i)[0] != word, f"question {n + 1} after {word}",
                                     timeout=WAIT)
            hits.append(score_pixels(image, ACIERTOS))
        self.assertEqual(sorted(asked), sorted(COLOUR), "each of the set's words asked once")
        print(f"the game asked {', '.join(asked)} and ended", flush=True)
        self.settle(s)
        self.assertIsNone(s.game.poll(), "the game ended by itself at the end")
        s.click(EXIT)
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the game's exit status", timeout=WAIT)
        self.assertEqual(status, 0, s.describe())

    def test_a_set_made_in_the_window_and_played(self):
        with self.open_session() as s:
            pictures = self.make_set(s)
            sounds = []
            with self.subTest("the sounds"):
                self.give_sounds(s)
                sounds = [VOICED, RECORDED]
            path = self.save_as(s)
            # Saved, the window closes at once, with nothing to ask.
            s.keys("alt+F4")
            status = windowsession.wait_for(s.maker.poll, lambda rc: rc is not None, "the word maker's exit",
                                            timeout=WAIT)
            self.assertEqual(status, 0, s.log("maker.log"))
            self.check_file(s, path, pictures, sounds)
            self.play_set(s, path)


def main():
    global WORD_MAKER
    if "--words" in sys.argv:
        at = sys.argv.index("--words")
        WORD_MAKER = os.path.abspath(sys.argv[at + 1])
        del sys.argv[at:at + 2]
    if not WORD_MAKER or not os.access(WORD_MAKER, os.X_OK):
        sys.exit(f"no word maker at {WORD_MAKER} (--words BUILD/src/ondileta-words)")
    windowtest.main()


if __name__ == "__main__":
    main()
