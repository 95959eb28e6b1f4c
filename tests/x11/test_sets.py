#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A teacher's word set played through the real window (--set FILE), and sets that cannot be
played.

The set is written here: six words, each a flat colour and a black shape drawn as SVG, five of
them spoken by festival in the voice of the animals' names, one ("fish", which the animals have a
clip for) with no sound. Played to the end under Xvfb and openbox into a PulseAudio null sink of
its own: at each question the word is known by its picture's colour, found in the picture's place
at the size that fits it and nowhere else on the sail; the three names are read against the caption
tool's drawing of them, in their slots' rows; the right name rested on is heard by pocketsphinx
among the three, and the word without a sound says nothing; the chime and the word after each
right answer, the miss tone after a wrong one; "F i n" and the counts at the end, and the record.

Then bad sets, one program each in one X server: each gives its line on standard error, naming the
file and its fault, and the animals are played.
"""
import io
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile
import zlib

from PIL import Image

from realwindow import windowsession
from realwindow import windowtest
from realwindow import wholegame
from realwindow.wholegame import (ACIERTOS, END_CAPTION, FALLOS, SAME_WORD, normalised, pixels_of, score_pixels,
                                  unlike)
from realwindow.windowsession import ANSWER, PALE, near
from realwindow.windowtest import EXIT, HULL_MIDDLE
from sound import analysis as sa
from sound import session as ss

SOUNDS = None  # the built clips (chime, miss, tune), from --sounds
FESTIVAL_VOICE = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts"

SET_ID = "7d1e4c2a-5b3f-4e8d-9a6c-0f2b8e1d3c57"
SET_TITLE = "Cosas de casa"

# The words: (word, its picture's colour, the picture's own size, the shape on it, spoken). The
# colours are none of the window's; the sizes are smaller and larger than the picture's place,
# wide, tall and square, so that each is drawn at a size of its own.
WORDS = [
    ("apple", (0, 240, 0), (40, 20), "circle", True),
    ("pencil", (240, 0, 240), (30, 90), "triangle", True),
    ("rainbow", (0, 240, 200), (50, 50), "square", True),
    ("tomato", (240, 0, 120), (600, 300), "diamond", True),
    ("grasshopper", (0, 160, 80), (120, 90), "cross", True),
    ("fish", (160, 0, 240), (100, 40), "ring", False),
]
COLOUR = {word: colour for word, colour, *_ in WORDS}
SPOKEN = {word for word, *_, spoken in WORDS if spoken}

# Where a set's picture goes (game::kSetPicturePlace, twips {3720, 780, 2280, 1740}), in window
# pixels: left, top, right, bottom.
PLACE = (248, 52, 400, 168)
# The rows of the three names (quiz::kLeftSlot and the others), each as far as a name may reach
# on it, and the middle of each slot, where a name of the animals' width is centred.
# The lower row stops short of the dog, whose white begins at x 421.
ROWS = {"left": (204, 200, 360, 232), "right": (368, 176, 528, 208), "lower": (210, 240, 420, 272)}
SLOT_MIDDLE = {"left": 264.5, "right": 418.5, "lower": 362.5}
NAME_WIDTH = 101  # the animals' names' labels, in pixels (1515 twips)
NAME_MARGIN = 8   # either side of a word wider than that (120 twips)

# A picture's colour is that close to the one it was drawn in, inside it (its edges are blended
# with the sail); nothing of the window outside the place comes even this close.
INSIDE, OUTSIDE = 12, 36

# The question at which a wrong name is chosen first.
WRONG_AT = 2
SILENCE = 1.5  # seconds: where nothing is to sound, nothing does for this long


def svg(colour, size, shape):
    w, h = size
    r, g, b = colour
    cx, cy, s = w / 2, h / 2, min(w, h) / 3
    shapes = {
        "circle": f'<circle cx="{cx}" cy="{cy}" r="{s}"/>',
        "triangle": f'<polygon points="{cx},{cy - s} {cx + s},{cy + s} {cx - s},{cy + s}"/>',
        "square": f'<rect x="{cx - s}" y="{cy - s}" width="{2 * s}" height="{2 * s}"/>',
        "diamond": f'<polygon points="{cx},{cy - s} {cx + s},{cy} {cx},{cy + s} {cx - s},{cy}"/>',
        "cross": f'<path d="M{cx - s},{cy - s / 3}h{2 * s}v{2 * s / 3}h{-2 * s}z M{cx - s / 3},{cy - s}h{2 * s / 3}'
                 f'v{2 * s}h{-2 * s / 3}z"/>',
        "ring": f'<circle cx="{cx}" cy="{cy}" r="{s}" fill="none" stroke="black" stroke-width="{s / 3}"/>',
    }
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<rect width="{w}" height="{h}" fill="rgb({r},{g},{b})"/>{shapes[shape]}</svg>').encode()


def picture_word(image, colours):
    """Of words each drawn in a colour of `colours`, the one whose colour fills the most of the
    picture's place, and how many pixels."""
    counts = {word: len(pixels_of(image, PLACE, colour)) for word, colour in colours.items()}
    word = max(counts, key=counts.get)
    return word, counts[word]


def question_shown(image, colours):
    """A question of such words on screen: its three names drawn, its picture in its place."""
    return (all(len(pixels_of(image, box, ANSWER)) >= 20 for box in ROWS.values())
            and picture_word(image, colours)[1] >= 200)


def fitted(size, place=(PLACE[2] - PLACE[0], PLACE[3] - PLACE[1])):
    """A picture's size drawn as large as fits the place, its sides in proportion."""
    (w, h), (pw, ph) = size, place
    return (pw, pw * h // w) if ph * w // h > pw else (ph * w // h, ph)


def speak(words, folder):
    """Each word spoken by festival into folder/WORD.wav, in the voice of the animals' names."""
    script = os.path.join(folder, "speak.scm")
    with open(script, "w") as f:
        f.write("(voice_cmu_us_slt_arctic_hts)\n")
        for word in words:
            out = os.path.join(folder, word + ".wav")
            f.write(f'(utt.save.wave (utt.synth (Utterance Text "{word}")) "{out}" \'riff)\n')
    subprocess.run(["festival", "--batch", script], check=True, capture_output=True, timeout=120)
    return {word: os.path.join(folder, word + ".wav") for word in words}


def description(words):
    """set.json for the words, each (word, picture entry[, sound entry]), in a new order each game."""
    listed = [dict({"word": w[0], "picture": w[1]}, **({"sound": w[2]} if len(w) > 2 else {})) for w in words]
    return json.dumps({"format": "1.0", "id": SET_ID, "title": SET_TITLE, "language": "en",
                       "author": "Ana, CEIP Río Duero", "order": "shuffled", "words": listed},
                      ensure_ascii=False).encode()


def zip_of(entries):
    """A zip of (name, bytes) entries, deflated, the names as given."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            archive.writestr(zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0)), data, zipfile.ZIP_DEFLATED)
    return out.getvalue()


def claiming(archive, name, size):
    """The archive with the entry's uncompressed size said to be size, in its local and central
    headers, as a damaged or hostile archive says it."""
    data = bytearray(archive)
    for signature, size_at, name_at in ((b"PK\x03\x04", 22, 30), (b"PK\x01\x02", 24, 46)):
        at = data.find(signature)
        while at >= 0:
            if data[at + name_at:at + name_at + len(name)] == name.encode():
                data[at + size_at:at + size_at + 4] = struct.pack("<I", size)
            at = data.find(signature, at + 1)
    return bytes(data)


def png(width, height):
    """A PNG of one grey, width × height, written row by row: small on disk however large."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    pack = zlib.compressobj(9)
    row = b"\x00" + b"\x80" * ((width + 7) // 8)  # 1 bit a pixel
    data = b"".join(pack.compress(row) for _ in range(height)) + pack.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0))
            + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def small_picture(i):
    return svg((20 + 30 * (i % 8), 100, 200), (40, 30), "circle")


def plain_set(words):
    """A set of the words with a small picture each, pictures/N.svg, and no sounds."""
    names = [f"pictures/{i}.svg" for i in range(len(words))]
    return [("set.json", description(list(zip(words, names))))] + [(n, small_picture(i)) for i, n in enumerate(names)]


FOUR = ["cup", "spoon", "plate", "bowl"]


def four_with(first, picture):
    """The four words' set, the first word's picture the entry `first` holding `picture`."""
    names = [first] + [f"pictures/{i}.svg" for i in range(1, 4)]
    return zip_of([("set.json", description(list(zip(FOUR, names)))), (first, picture)]
                  + [(n, small_picture(i)) for i, n in enumerate(names) if i])


def bad_sets():
    """(name, the file's bytes, what its lines say after the file's name): none of them can be
    played, and the animals are played instead. A word left out leaves three of four."""
    good = plain_set(FOUR)
    left_out = r"only 3 words can be played; 4 are needed"
    unsafe = r"the entry '{}' cannot be read safely: it leads out of the file or is a link"
    return [
        ("not-a-zip", b"Not a zip at all, but the text of a letter to the class.\n" * 20,
         [r"is not a zip file that can be read"]),
        ("climbing", four_with("../cup.svg", small_picture(0)), [unsafe.format(r"\.\./cup\.svg")]),
        ("absolute", zip_of(good + [("/etc/ondileta.svg", small_picture(0))]),
         [unsafe.format(r"/etc/ondileta\.svg")]),
        ("claims-2-GB", claiming(zip_of(good), "pictures/1.svg", 2 << 30),
         [r"the entry 'pictures/1\.svg' is over the limit of \d+ MB"]),
        ("huge-picture", four_with("pictures/0.png", png(10000, 10000)),
         [r"the word 'cup' is left out: its picture 'pictures/0\.png' is 10000 × 10000 pixels, "
          r"and the limit is 4096 a side", left_out]),
        ("three-words", zip_of(plain_set(FOUR[:3])), [r"has 3 words, and must have 4 to 60"]),
        ("sixty-one-words", zip_of(plain_set(["w" + chr(97 + i // 26) + chr(97 + i % 26) for i in range(61)])),
         [r"has 61 words, and must have 4 to 60"]),
        ("forty-letters", zip_of(plain_set(FOUR[:3] + ["b" * 40])),
         [r"the word '" + "b" * 40 + r"' is left out: it must have 1 to 24 letters, spaces, hyphens or apostrophes",
          left_out]),
        ("missing-picture", zip_of([entry for entry in good if entry[0] != "pictures/2.svg"]),
         [r"the word 'plate' is left out: its picture 'pictures/2\.svg' is missing", left_out]),
        # set.json cut off before its end.
        ("not-json", zip_of([("set.json", good[0][1][:-9])] + good[1:]),
         [r"set\.json is not valid JSON \(at character \d+\)"]),
    ]


class SetSession(windowsession.Session):
    """A session whose program's standard error is kept apart from its standard output."""

    def start_program(self):
        with open(os.path.join(self._dir, "program.log"), "wb") as out, \
                open(os.path.join(self._dir, "stderr.log"), "wb") as err:
            self.game = subprocess.Popen([self.program, *self.arguments], env=self.env, stdin=subprocess.DEVNULL,
                                         stdout=out, stderr=err, preexec_fn=windowsession._die_with_parent)
        self.window_id = None
        self.window_id = self.wait_for_window()
        return self.window_id

    def describe(self):
        return super().describe() + "\nand on standard error:\n" + self.log("stderr.log")


class SetTest(wholegame.WholeGame):
    """A session of the program under openbox, given a set, and its exit."""

    def open_set_session(self, label, arguments, sound=False):
        if windowsession.missing_tools(True):
            self.skipTest("no window manager: " + ", ".join(windowsession.missing_tools(True)))
        s = SetSession(windowtest.PROGRAM, True, self.screen, windowtest.ARTIFACTS, label, 1)
        s.roundtrip = windowtest.ROUNDTRIP
        s.arguments = list(arguments)
        # The program finds its sound server as on a desktop, in its XDG_RUNTIME_DIR, never elsewhere.
        for name in [k for k in s.env if k.startswith("PULSE_")]:
            del s.env[name]
        self.server = ss.SoundServer.attach(s) if sound else None
        return s

    def exit_with_the_x(self, s):
        self.settle(s)
        self.assertIsNone(s.game.poll(), "the program ended by itself")
        s.click(EXIT)
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status", timeout=15)
        self.assertEqual(status, 0, s.describe())


class SetPlayed(SetTest):
    """The six words' set played to the end, with a wrong name chosen once on the way."""

    def setUp(self):
        missing = ss.missing_tools() + [tool for tool in ("festival",) if not shutil.which(tool)]
        if not os.path.isdir(FESTIVAL_VOICE):
            missing.append("festvox-us-slt-hts")
        if missing:
            self.skipTest("not installed: " + ", ".join(missing))

    # -- the set --------------------------------------------------------------------------

    def write_set(self, folder):
        spoken = speak(sorted(SPOKEN), folder)
        words, entries = [], []
        for word, colour, size, shape, has_sound in WORDS:
            entries.append((f"pictures/{word}.svg", svg(colour, size, shape)))
            if has_sound:
                with open(spoken[word], "rb") as f:
                    entries.append((f"sounds/{word}.wav", f.read()))
            words.append((word, f"pictures/{word}.svg") + ((f"sounds/{word}.wav",) if has_sound else ()))
        path = os.path.join(folder, "cosas de casa.ondileta")
        with open(path, "wb") as f:
            f.write(zip_of([("set.json", description(words))] + entries))
        return path

    # -- what the window shows ------------------------------------------------------------

    def drawn(self, s):
        """Each word drawn whole as the game draws a name: in a label of the animals' names' width,
        and in one sized to the word; a word that the first cuts short is read by the second alone,
        so that a name left at the animals' width does not read as its word."""
        if getattr(s, "set_words", None) is None:
            s.set_words = {}
            for width in (wholegame.ANSWER_WIDTH, 0):
                folder = os.path.join(s._dir, f"captions-{width}")
                os.makedirs(folder)
                self.draw_captions(s, folder, width, list(COLOUR))
                for word in COLOUR:
                    with Image.open(os.path.join(folder, word + ".png")) as picture:
                        drawn = picture.convert("RGB")
                    s.set_words.setdefault(word, []).append(normalised(pixels_of(drawn, (0, 0) + drawn.size, ANSWER)))
            span = lambda points: max(x for x, _ in points) - min(x for x, _ in points)
            for word, (animals_width, own_width) in s.set_words.items():
                if span(animals_width) < span(own_width):
                    s.set_words[word] = [own_width]
        return s.set_words

    def likeness(self, s, word, shown):
        return min(unlike(drawing, shown) for drawing in self.drawn(s)[word])

    def picture_word(self, image):
        return picture_word(image, COLOUR)

    def question_shown(self, image):
        return question_shown(image, COLOUR)

    def expect_picture(self, s, image, n, word):
        """The word's picture, in the place, as large as fits it and in its middle; its colour
        nowhere else in the window."""
        colour = COLOUR[word]
        p = image.load()
        inside = [(x, y) for y in range(PLACE[1], PLACE[3]) for x in range(PLACE[0], PLACE[2])
                  if near(p[x, y], colour, INSIDE)]
        left, top = min(x for x, _ in inside), min(y for _, y in inside)
        right, bottom = max(x for x, _ in inside) + 1, max(y for _, y in inside) + 1
        size = next(size for w, _, size, *_ in WORDS if w == word)
        w, h = fitted(size)
        x0 = PLACE[0] + (PLACE[2] - PLACE[0] - w) / 2
        y0 = PLACE[1] + (PLACE[3] - PLACE[1] - h) / 2
        self.expect(s, image, all(abs(a - b) <= 1.5 for a, b in zip((left, top, right, bottom),
                                                                       (x0, y0, x0 + w, y0 + h))),
                    f"picture-{n}", f"question {n}: {word}'s picture lies at {(left, top, right, bottom)}, "
                    f"not at {(x0, y0, x0 + w, y0 + h)}, as large as fits the place and in its middle")
        elsewhere = [(x, y) for y in range(image.height) for x in range(image.width)
                     if not (PLACE[0] <= x < PLACE[2] and PLACE[1] <= y < PLACE[3]) and near(p[x, y], colour, OUTSIDE)]
        self.expect(s, image, not elsewhere, f"picture-{n}",
                    f"question {n}: {word}'s colour outside the picture's place, at {elsewhere[:5]}")

    def read_names(self, s, image, n):
        """The word in each slot's row, read against the drawings; each where its slot puts it."""
        shown = {}
        for slot, box in ROWS.items():
            ink = pixels_of(image, box, ANSWER)
            drawing = normalised(ink)
            word = min(COLOUR, key=lambda w: self.likeness(s, w, drawing))
            self.expect(s, image, self.likeness(s, word, drawing) <= SAME_WORD, f"names-{n}",
                        f"question {n}: the {slot} name reads as no word of the set "
                        f"({self.likeness(s, word, drawing):.2f} unlike {word!r})")
            first, last = box[0] + min(x for x, _ in ink), box[0] + max(x for x, _ in ink)
            width = last - first + 1
            middle = (first + last) / 2
            label = max(NAME_WIDTH, width + 2 * NAME_MARGIN)
            # A label wider than the animals' is held within its row: against its start, on the
            # left or right row, where it would reach over the row's start from the slot's middle.
            if SLOT_MIDDLE[slot] - label / 2 < box[0]:
                expected = box[0] + label / 2
                tolerance = 4
            else:
                expected, tolerance = SLOT_MIDDLE[slot], 2.5
            self.expect(s, image, abs(middle - expected) <= tolerance, f"names-{n}",
                        f"question {n}: {word} ({first}..{last}) not where the {slot} slot puts it "
                        f"(its middle at {expected})")
            shown[slot] = (word, (round(middle), (box[1] + box[3]) // 2))
        words = [word for word, _ in shown.values()]
        self.expect(s, image, len(set(words)) == 3, f"names-{n}", f"question {n}: the names {words}")
        return shown

    # -- what is heard --------------------------------------------------------------------

    def hear(self, act, wait=SILENCE):
        """Does act(); the sounds from just before it until they are over, and all of it recorded."""
        start = time.monotonic()
        act()
        found = self.server.recorder.heard(start, wait=wait)
        self.heard_last = self.server.recorder.samples()[self.server.recorder.index_at(start):]
        return found, self.heard_last

    def keep_sound(self, what):
        return sa.keep_recording(windowtest.ARTIFACTS, getattr(self, "heard_last", None), f"SetPlayed-{what}")

    def expect_heard(self, ok, what, message):
        if not ok:
            self.fail(f"{what}: {message}" + self.keep_sound(what))

    def expect_word(self, samples, word, names, what):
        """The samples hold the word said once, as pocketsphinx hears it among the names; or
        nothing at all, for the word without a sound."""
        found = sa.sounds(samples)
        if word not in SPOKEN:
            loudest = int(abs(samples.astype("int32")).max()) if len(samples) else 0
            self.expect_heard(loudest < sa.AUDIBLE, what, f"{word} has no sound, yet {found} (peak {loudest})")
            return
        self.expect_heard(len(found) == 1, what, f"not one word: {found}")
        self.expect_heard(not sa.is_tone(found[0].samples), what, "a note, not speech")
        heard = sa.recognise(found[0].samples, sorted(names))
        self.expect_heard(heard == word, what, f"heard {heard!r} among {sorted(names)}")

    def clip(self, name):
        return sa.read_wav(os.path.join(SOUNDS, name + ".wav"))

    def expect_clip(self, samples, name, what, at_start=True):
        """A built clip heard in the samples, near their start if at_start; what comes before it
        and after it."""
        reference, rate = self.clip(name)
        start, end, alike = sa.locate(samples, reference, rate)
        self.expect_heard(alike >= 0.9, what, f"no {name} (likeness {alike:.2f})")
        if at_start:
            self.expect_heard(start < 0.3 * sa.RATE, what, f"the {name} starts {start / sa.RATE:.2f} s in")
        return samples[:start], samples[end:]

    # -- the game -------------------------------------------------------------------------

    def choose(self, s, point):
        """A click at once on arrival, the double-click time waited out before the move: on the
        name a wait would be a rest, and the name would be said."""
        s.space_from_last_press(1)

        def click():
            s.pointer_to(point)
            s.xdotool("mousedown", 1)
            s.release(1)
        return click

    def rest_on(self, s, point):
        def move():
            s.pointer_to(HULL_MIDDLE)
            s.pointer_to(point)
        return move

    def test_a_set_played_to_the_end(self):
        folder = tempfile.mkdtemp(prefix="ondileta-set-")
        self.addCleanup(shutil.rmtree, folder, True)
        path = self.write_set(folder)
        s = self.open_set_session("SetPlayed", ["--set", path], sound=True)
        with s:
            self.go_to(s, "story")
            s.click(windowtest.LETTERS_AGAIN)
            image = self.settled(s, self.question_shown, "the set's first question")
            hits = [score_pixels(image, ACIERTOS)]
            self.expect(s, image, score_pixels(image, FALLOS) == hits[0], "fallos-0", "Fallos does not start at 0")
            played = []
            for n in range(1, len(WORDS) + 1):
                word, _ = self.picture_word(image)
                self.expect(s, image, word not in played, f"picture-{n}",
                            f"question {n}: {word} again, after {played}")
                played.append(word)
                self.expect_picture(s, image, n, word)
                names = self.read_names(s, image, n)
                where = {w: point for w, point in names.values()}
                self.expect(s, image, word in where, f"names-{n}", f"question {n}: {word} is not among {names}")
                shown = set(where)

                _, samples = self.hear(self.rest_on(s, where[word]))
                self.expect_word(samples, word, shown, f"question {n}: resting on {word}")

                if n == WRONG_AT:  # (after the first: Fallos showing 1 looks as Aciertos did)
                    other = next(w for w in sorted(shown) if w != word)
                    _, samples = self.hear(self.choose(s, where[other]))
                    before, after = self.expect_clip(samples, "miss", f"question {n}: {other} chosen")
                    self.expect_heard(sa.sounds(after) == [], f"question {n}: {other} chosen", "more after the miss")
                    image = self.settled(s, lambda i: score_pixels(i, FALLOS) == hits[1],
                                         f"question {n}: Fallos counting 1")
                    self.expect(s, image, self.picture_word(image)[0] == word, f"wrong-{n}",
                                f"question {n}: the picture changed on a wrong name")

                last = n == len(WORDS)
                _, samples = self.hear(self.choose(s, where[word]))
                what = f"question {n}: {word} chosen"
                _, rest = self.expect_clip(samples, "chime", what)
                if last:
                    rest, after = self.expect_clip(rest, "tune", what, at_start=False)
                    self.expect_heard(sa.sounds(after) == [], what, "sound after the tune")
                self.expect_word(rest, word, shown, what)

                counted = lambda i: score_pixels(i, ACIERTOS) != hits[-1]
                if last:
                    image = self.settled(s, lambda i: counted(i) and len(pixels_of(i, END_CAPTION, PALE)) >= 300,
                                         "F i n after the last word")
                else:
                    image = self.settled(s, lambda i: counted(i) and self.question_shown(i)
                                         and self.picture_word(i)[0] != word, f"question {n + 1} after {word}")
                hits.append(score_pixels(image, ACIERTOS))
                self.expect(s, image, hits[-1] not in hits[:-1], f"aciertos-{n}",
                            f"Aciertos after question {n} shows an earlier number")
            self.assertEqual(sorted(played), sorted(COLOUR), "each word once")
            for slot, box in ROWS.items():
                self.expect(s, image, not pixels_of(image, box, ANSWER), "end", f"a name left in the {slot} row")
            self.expect(s, image, score_pixels(image, FALLOS) == hits[1], "end", "Fallos does not show 1")
            self.expect(s, image, self.picture_word(image)[1] == 0, "end", "a word's picture left at the end")
            self.exit_with_the_x(s)
            self.assertEqual(s.log("stderr.log"), "", "nothing said of a set that plays whole")
            self.check_record(s, played)

    def check_record(self, s, played):
        path = os.path.join(s.env["XDG_DATA_HOME"], "ondileta", "record.jsonl")
        with open(path) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        (game,) = {line["id"] for line in lines}
        # A set's game has lines of its own kinds, which a version that knows no sets passes over.
        self.assertEqual([line["type"] for line in lines],
                         ["set-start"] + ["set-answer"] * len(WORDS) + ["set-end"], lines)
        answers = [line for line in lines if line["type"] == "set-answer"]
        self.assertEqual([a["name"] for a in answers], played)
        # A set's question is numbered by its word's place among the set's words, whatever the order played.
        self.assertEqual([a["question"] for a in answers], [[w for w, *_ in WORDS].index(word) + 1 for word in played])
        self.assertEqual([a["misses"] for a in answers], [int(n == WRONG_AT) for n in range(1, len(WORDS) + 1)])
        for line in lines:
            self.assertEqual(line.get("set"), {"id": SET_ID, "title": SET_TITLE}, line)


class BadSets(SetTest):
    """Each set that cannot be played, given by --set: its lines, and the animals played."""

    def test_sets_that_cannot_be_played(self):
        folder = tempfile.mkdtemp(prefix="ondileta-bad-sets-")
        self.addCleanup(shutil.rmtree, folder, True)
        cases = []
        for name, data, said in bad_sets():
            path = os.path.join(folder, name + ".ondileta")
            with open(path, "wb") as f:
                f.write(data)
            cases.append((name, path, said))
        # The session starts the program with the first case; the others follow in its X server.
        s = self.open_set_session("BadSets", ["--set", cases[0][1]])
        began = time.monotonic()
        with s:
            for i, (name, path, said) in enumerate(cases):
                with self.subTest(name):
                    s.label = f"BadSets-{name}"
                    if i:
                        s.arguments = ["--set", path]
                        s.start_program()
                    try:
                        self.expect_lines(s, path, said)
                        self.go_to(s, "quiz")
                        image = self.settled(s, wholegame.answers_shown, "the bear's question")
                        self.expect_labels(s, image, 1)
                    finally:
                        if s.game.poll() is None:
                            s.click(EXIT)
                            windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit",
                                                   timeout=15)
                    self.assertEqual(s.game.returncode, 0, s.describe())
        print(f"{len(cases)} bad sets in {time.monotonic() - began:.1f} s", flush=True)

    def expect_lines(self, s, path, said):
        """Standard error has each line of said, for the file, once; and nothing but the program's
        lines about that file."""
        wanted = [re.compile(rf"^ondileta: {re.escape(path)}: {line}$", re.M) for line in said]

        def all_said(text):
            return all(w.search(text) for w in wanted)

        try:
            text = windowsession.wait_for(lambda: s.log("stderr.log"), all_said, "the set's lines on standard error")
        except AssertionError as e:
            raise AssertionError(f"{e}\nwanted: {[w.pattern for w in wanted]}") from None
        for w in wanted:
            self.assertEqual(len(w.findall(text)), 1, f"said once: {w.pattern}\n{text}")
        for line in text.splitlines():
            self.assertTrue(line.startswith(f"ondileta: {path}: "), f"a line not of the file: {line!r}")


def main():
    global SOUNDS
    SOUNDS = sa.take_sounds_argument(sys.argv)
    windowtest.main()


if __name__ == "__main__":
    main()
