#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows game as a family gets it, under Wine: the installer run silently in a fresh prefix,
the installed game started from its Start menu entry's target, its window cut to the boat, dragged,
minimised and closed by its marks, a name heard on hover, the settings and the record in Windows'
own folders, a whole game played with the mouse, the word set installed with it played to its end,
a set made by the installed word maker from a teacher's table and played, and the uninstallers
of both install modes, which take the program away and leave the child's record.

The cases run in their order in one prefix: each starts the game anew and leaves it ended.
usage: test_installed.py --installer SETUP.exe [--zip PORTABLE.zip] --version VERSION --roundtrip TOOL
                         --captiontool TOOL --sounds DIR
"""
import argparse
import json
import os
import re
import shlex
import shutil
import signal
import sys
import tempfile
import time
import unittest
import zipfile

from realwindow import drag
from realwindow import wholegame
from realwindow import windowsession
from realwindow import windowtest
from realwindow.windowsession import SAIL, near
from realwindow.wholegame import ACIERTOS, END_CAPTION, FALLOS, pixels_of, score_pixels
from realwindow.windowtest import EXIT, HULL, HULL_MIDDLE, MINIMISE
from sound import analysis as sa
from sound import session as sound_session
from windows import winedesktop

INSTALLER = None
PORTABLE = None
VERSION = None
SOUNDS = None
SKIPPED = 77

APP = "Ondileta"
WORDS = "Ondileta Words"  # the word maker's Start menu entry
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Ondileta"
DESKTOP = (0x3A, 0x7B, 0xD5)           # the root window's colour, behind the boat
CORNERS = [(5, 5), (605, 5), (5, 498), (604, 498)]


def folder_kib(path):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(path) for f in files) / 1024


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def read_text(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


COLOURS_ID = "3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4"
COLOURS = ["red", "blue", "yellow", "green", "orange", "purple", "pink", "brown", "white"]
PLACE = (248, 52, 400, 168)  # a word set's picture's place on the sail, in window pixels


def picture_in_place(image):
    """How many pixels of the picture's place are no longer the sail's."""
    left, top, right, bottom = PLACE
    p = image.load()
    return sum(not near(p[x, y], SAIL, 24) for y in range(top, bottom) for x in range(left, right))


def place_colour(image):
    """The mean colour of the picture's place: another word's picture, another colour."""
    left, top, right, bottom = PLACE
    p = image.load()
    points = [p[x, y] for y in range(top, bottom) for x in range(left, right)]
    return tuple(sum(c[k] for c in points) / len(points) for k in range(3))


MADE_TITLE = "Hechas en Wine"


def write_sound(path, samples, rate, kind):
    """A mono sound written by the build machine's libsndfile: "mp3" or "ogg" (Vorbis)."""
    import ctypes
    formats = {"mp3": 0x230000 | 0x0082, "ogg": 0x200000 | 0x0060}

    class Info(ctypes.Structure):
        _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                    ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]

    sndfile = ctypes.CDLL("libsndfile.so.1")
    sndfile.sf_open.restype = ctypes.c_void_p
    sndfile.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(Info)]
    sndfile.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    sndfile.sf_writef_float.restype = ctypes.c_int64
    sndfile.sf_close.argtypes = [ctypes.c_void_p]
    info = Info(0, rate, 1, formats[kind], 0, 0)
    handle = sndfile.sf_open(path.encode(), 0x20, ctypes.byref(info))
    if not handle:
        raise AssertionError(f"libsndfile cannot write {kind} here")
    data = (ctypes.c_float * len(samples))(*[float(x) for x in samples])
    written = sndfile.sf_writef_float(handle, data, len(samples))
    sndfile.sf_close(handle)
    if written != len(samples):
        raise AssertionError(f"{path}: {written} of {len(samples)} samples written")


def write_teachers_table(folder):
    """A teacher's CSV in `folder` with a PNG picture of its own colour for each of four words, and
    the game's spoken clips as their sounds: a WAV, an MP3, an Ogg Vorbis, and none. Returns the
    words and their sounds' files (None for none)."""
    from PIL import Image, ImageDraw
    os.makedirs(folder, exist_ok=True)
    rows = [("sun", (230, 180, 20), "wav"), ("moon", (60, 60, 150), "mp3"), ("rain", (40, 160, 90), "ogg"),
            ("cloud", (200, 60, 60), None)]
    made, lines = [], ["word,picture,sound"]
    for n, (word, colour, kind) in enumerate(rows):
        picture = Image.new("RGB", (240, 160), colour)
        ImageDraw.Draw(picture).ellipse((60, 30, 180, 130), fill=tuple(255 - c for c in colour))
        picture.save(os.path.join(folder, word + ".png"))
        sound = None
        if kind:
            clip = os.path.join(SOUNDS, "words", ["bear", "cat", "dog"][n] + ".wav")
            sound = f"{word}.{kind}"
            if kind == "wav":
                shutil.copy(clip, os.path.join(folder, sound))
            else:
                samples, rate = sa.read_wav(clip)
                write_sound(os.path.join(folder, sound), samples, rate, kind)
        lines.append(f"{word},{word}.png,{sound or ''}")
        made.append((word, sound))
    with open(os.path.join(folder, "list.csv"), "w", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")
    return made


def record_games(path):
    """The record's games, each as its answers (question, name, misses) and whether it ended."""
    with open(path, "rb") as f:
        data = f.read()
    if data and not data.endswith(b"\n"):
        raise AssertionError(f"the record ends in the middle of a line: {data[-80:]!r}")
    games = {}
    for line in (json.loads(text) for text in data.split(b"\n") if text):
        game = games.setdefault(line["id"], {"answers": [], "finished": False})
        if line["type"] == "answer":
            game["answers"].append((line["question"], line["name"], line["misses"]))
        elif line["type"] == "end":
            game["finished"] = True
    return list(games.values())


class Installed(wholegame.WholeGame):
    """In order, in one prefix (the class's session)."""

    faint_text = True

    @classmethod
    def setUpClass(cls):
        missing = (windowsession.missing_tools(True) + winedesktop.missing_tools()
                   + sound_session.missing_tools())
        if missing:
            raise unittest.SkipTest("not installed: " + ", ".join(missing))
        cls.s = winedesktop.WineSession(windowtest.ARTIFACTS, "wine")
        cls.s.roundtrip = windowtest.ROUNDTRIP
        cls.s.start()

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def tearDown(self):
        # A case that failed half-way leaves no button held and no game behind for the next.
        for button in (1, 3):
            self.s.release(button)
        self.s.end_program()

    # -- the installed program --------------------------------------------------------------

    def install_folder(self):
        return self.s.local_appdata("Programs", APP)

    def start_game(self, *arguments):
        s = self.s
        s.program = os.path.join(self.install_folder(), "ondileta.exe")
        s.arguments = list(arguments)
        s.start_program()
        return s

    def expect_exit(self, s, what="the program's exit status"):
        try:
            status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, what, timeout=30)
        except AssertionError as e:
            raise AssertionError(f"{e}{s.keep(s.window_image(), 'no-exit')}\n" + s.describe()) from None
        self.assertEqual(status, 0, s.log("program.log"))

    def expect_registry(self, root, folder, mode):
        key = self.s.registry(root + "\\" + UNINSTALL_KEY)
        self.assertIsNotNone(key, f"no {root}\\{UNINSTALL_KEY}")
        windows_folder = key.get("InstallLocation", ("", ""))[1]
        self.assertEqual(self.s.unix_path(windows_folder), folder, "InstallLocation")
        uninstaller = f'"{windows_folder}\\uninstall.exe"'
        expected = {
            "DisplayName": ("REG_SZ", APP),
            "DisplayVersion": ("REG_SZ", VERSION),
            "Publisher": ("REG_SZ", "The Ondileta developers"),
            "DisplayIcon": ("REG_SZ", f'"{windows_folder}\\ondileta.exe",0'),
            "UninstallString": ("REG_SZ", f"{uninstaller} /{mode}"),
            "QuietUninstallString": ("REG_SZ", f"{uninstaller} /{mode} /S"),
            "NoModify": ("REG_DWORD", "0x1"),
            "NoRepair": ("REG_DWORD", "0x1"),
        }
        for name, value in expected.items():
            self.assertEqual(key.get(name), value, name)
        kind, size = key.get("EstimatedSize", (None, "0"))
        self.assertEqual(kind, "REG_DWORD")
        # The size in KiB of what was installed, the uninstaller aside.
        self.assertAlmostEqual(int(size, 16), folder_kib(folder), delta=folder_kib(folder) * 0.02 + 64)
        return key

    def expect_shortcut(self, shortcut, target):
        self.assertTrue(os.path.isfile(shortcut), f"no Start menu entry at {shortcut}")
        with open(shortcut, "rb") as f:
            data = f.read()
        # A shell link keeps its target's path, in the system's code page or in UTF-16.
        self.assertTrue(target.encode("latin-1") in data or target.encode("utf-16-le") in data,
                        f"the Start menu entry does not lead to {target}")

    def uninstall(self, key, folder):
        """Runs the QuietUninstallString, as "Apps" would; returns once the uninstaller is done."""
        s = self.s
        argv = shlex.split(key["QuietUninstallString"][1].replace("\\", "/"))
        argv[0] = argv[0].replace("/", "\\")
        self.assertEqual(s.run(argv, "uninstall.log"), 0, s.log("uninstall.log"))
        # The uninstaller hands over to a copy of itself, which ends once it has removed everything.
        windowsession.wait_for(lambda: os.path.exists(folder), lambda there: not there,
                               "the program's folder removed", timeout=120)

    def draw_captions(self, s, folder, width, words):
        """The caption tool built for Windows, run in the prefix beside a copy of the installed
        program's libraries, draws the names with Windows' own font engine, as the game does."""
        tools = s.drive_c("captiontool")
        if not os.path.isdir(tools):
            shutil.copytree(self.install_folder(), tools, ignore=shutil.ignore_patterns("*.exe"))
            shutil.copy(windowtest.CAPTIONTOOL, os.path.join(tools, "captiontool.exe"))
        status = s.run([os.path.join(tools, "captiontool.exe"), s.windows_path(folder), str(width)] + words,
                       "captiontool.log")
        self.assertEqual(status, 0, s.log("captiontool.log"))

    # -- the cases --------------------------------------------------------------------------

    def test_01_installs_silently_for_the_current_user(self):
        s = self.s
        self.assertEqual(s.run([INSTALLER, "/S", "/CurrentUser"], "install.log"), 0, s.log("install.log"))
        folder = self.install_folder()
        for name in ("ondileta.exe", "uninstall.exe", "Qt6Core.dll", os.path.join("platforms", "qwindows.dll"),
                     os.path.join("sets", "colours.ondileta")):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), f"{name} not installed in {folder}")
        key = self.expect_registry("HKCU", folder, "CurrentUser")
        self.expect_shortcut(s.appdata("Microsoft", "Windows", "Start Menu", "Programs", APP + ".lnk"),
                             key["InstallLocation"][1] + "\\ondileta.exe")
        self.assertTrue(os.path.isfile(os.path.join(folder, "ondileta-words.exe")), "the word maker not installed")
        self.assertTrue(os.path.isfile(os.path.join(folder, "picture-library", "index.tsv")),
                        "the word maker's picture library not installed")
        self.expect_shortcut(s.appdata("Microsoft", "Windows", "Start Menu", "Programs", WORDS + ".lnk"),
                             key["InstallLocation"][1] + "\\ondileta-words.exe")
        self.assertIsNone(s.registry("HKLM\\" + UNINSTALL_KEY), "an entry for all users too")
        self.assertFalse(os.path.exists(s.drive_c("Program Files", APP)), "installed for all users too")

    def test_02_the_window_is_the_boat(self):
        s = self.s
        s.x("xsetroot", "-solid", "#%02x%02x%02x" % DESKTOP)
        self.start_game()
        self.expect_screen(s, "title")
        image = s.window_image()
        for point in CORNERS:
            self.expect(s, image, near(image.getpixel(point), DESKTOP, 8), "corners",
                        f"the corner {point} shows {image.getpixel(point)}, not the desktop behind the boat")
        self.expect(s, image, near(image.getpixel((350, 150)), SAIL), "corners", "no sail")
        s.click(EXIT)
        self.expect_exit(s)

    def test_03_a_drag_moves_the_window_with_the_pointer(self):
        s = self.start_game()
        self.expect_screen(s, "title")
        # Wine hands the move to the window manager, which may take the pointer over late.
        end = drag.drag(self, s, 1, HULL, (150, 90), nudge=True)
        self.still_at(s, end, "the window after the drag")
        end = drag.drag(self, s, 3, HULL_MIDDLE, (-120, 40), nudge=True)
        self.still_at(s, end, "the window after a drag with the right button")
        self.expect_screen(s, "title")
        s.click(EXIT)
        self.expect_exit(s)

    def test_04_minimise_and_the_exit_mark(self):
        s = self.start_game()
        self.go_to(s, "story")
        before, position = s.window_image(), s.position()
        s.click(MINIMISE)
        windowsession.wait_for(lambda: (s.wm_state(), s.geometry().map_state), lambda v: v == ("Iconic", "IsUnMapped"),
                               "the window minimised")
        s.xdotool("windowactivate", hex(s.window_id))
        windowsession.wait_for(lambda: (s.wm_state(), s.geometry().map_state), lambda v: v == ("Normal", "IsViewable"),
                               "the window restored")
        self.assertEqual(s.position(), position)
        windowsession.wait_for(lambda: s.window_image().tobytes(), lambda b: b == before.tobytes(),
                               "the story again after the restore")
        s.click(EXIT)
        self.expect_exit(s)

    def test_04b_the_exit_mark_ends_the_game_every_time(self):
        # An exit that hangs on the way out does so now and then: it is asked for again and again,
        # from the story, a moment after it shows.
        for run in range(10):
            s = self.start_game()
            self.go_to(s, "story")
            s.click(EXIT)
            self.expect_exit(s, f"the program's exit status, run {run + 1}")

    def test_05_a_name_is_heard_on_hover(self):
        s = self.start_game()
        recorder = s.sound.recorder
        self.go_to(s, "quiz")
        names = sorted(name.lower() for name in wholegame.LOOKS[1].values())
        for slot in ("left", "right"):
            name = wholegame.LOOKS[1][slot].lower()
            recorder.wait_for_silence()
            s.pointer_to(HULL_MIDDLE)
            start = time.monotonic()
            s.pointer_to(wholegame.CENTRES[slot])
            found = recorder.heard(start, wait=3.0)
            heard = recorder.samples()[recorder.index_at(start):]
            kept = lambda: self.keep_sound(heard, name)
            self.assertEqual(len(found), 1, f"{name}: not one sound on hover: {found}" + kept())
            # Wine's mixer takes the clip to the device's rate, after which a voice is no longer
            # like its clip sample by sample: it is the clip's word, at its level and length.
            reference, rate = sa.read_wav(os.path.join(SOUNDS, "words", name + ".wav"))
            clip = sa.sounds(reference, rate)[0]
            sound = found[0]
            self.assertFalse(sa.is_tone(sound.samples), f"{name}: a note, not speech" + kept())
            self.assertLessEqual(abs(sound.level - clip.level), 1.0,
                                 f"{name}: at {sound.level:.1f} dBFS, the clip at {clip.level:.1f}" + kept())
            self.assertAlmostEqual(sound.seconds, clip.seconds, delta=0.05, msg=f"{name}: not the clip's length" + kept())
            self.assertEqual(sa.recognise(sound.samples, names), name, f"{name}: another word among {names}" + kept())
            s.pointer_to(HULL_MIDDLE)
        s.click(EXIT)
        self.expect_exit(s)

    def keep_sound(self, samples, what):
        if not windowtest.ARTIFACTS:
            return ""
        os.makedirs(windowtest.ARTIFACTS, exist_ok=True)
        path = os.path.join(windowtest.ARTIFACTS, f"wine-hover-{what}.wav")
        sa.write_wav(path, samples, sa.RATE)
        return f" (recording kept in {path})"

    def test_06_the_sound_choice_is_kept_in_appdata(self):
        s = self.start_game()
        conf = s.appdata(APP, "ondileta.conf")
        for expected in ("true", "false"):
            s.xdotool("windowfocus", "--sync", s.window_id)
            s.xdotool("key", "m")
            windowsession.wait_for(lambda: read_text(conf),
                                   lambda text: re.search(rf"^\[sound\]\s*^muted={expected}\s*$", text, re.M | re.S),
                                   f"muted={expected} under [sound] in %APPDATA%\\{APP}\\ondileta.conf")
        s.click(EXIT)
        self.expect_exit(s)

    def test_07_a_labs_settings_in_programdata(self):
        s = self.s
        lab = s.program_data(APP, "ondileta.conf")
        os.makedirs(os.path.dirname(lab), exist_ok=True)
        with open(lab, "w") as f:
            f.write("[classroom]\r\nlock-exit=true\r\n")
        try:
            self.start_game()
            self.expect_screen(s, "title")
            s.click(EXIT)
            self.settle(s)
            self.assertIsNone(s.game.poll(), "the X ended the game though the lab locks it")
            s.xdotool("windowfocus", "--sync", s.window_id)
            s.xdotool("key", "ctrl+shift+q")
            self.expect_exit(s, "the game ended by the teacher's key")
        finally:
            os.remove(lab)

    def test_08_a_whole_game_with_the_mouse_kept_in_the_record(self):
        s = self.start_game()
        self.play(s)
        record = s.appdata(APP, "record.jsonl")
        self.assertTrue(os.path.isfile(record), f"no record at %APPDATA%\\{APP}\\record.jsonl")
        # The game of this case is the record's last: the cases before it that reached the quiz
        # began games of their own.
        game = record_games(record)[-1]
        self.assertTrue(game["finished"], game)
        self.assertEqual([q for q, _, _ in game["answers"]], list(range(1, 36)))
        misses = {q: m for q, _, m in game["answers"] if m}
        self.assertEqual(misses, {q: len(slots) for q, slots in wholegame.WRONG_CLICKS.items()})

    def test_08b_the_installed_game_plays_its_second_set(self):
        """The set installed beside the program, asked for by its title: a question for each of its
        nine words, each with its picture on the sail and another than the last, the right name
        found among the three by clicking them in turn (a wrong one counts a miss), "F i n" at the
        end, and the game kept in the record as the set's."""
        s = self.start_game("--set", "Los colores")
        self.play_set_through(s, len(COLOURS), "colours")
        game = [line for line in self.record_lines() if line.get("set", {}).get("id") == COLOURS_ID]
        self.assertEqual([line["type"] for line in game], ["set-start"] + ["set-answer"] * 9 + ["set-end"], game)
        self.assertEqual(sorted(line["name"] for line in game if line["type"] == "set-answer"), sorted(COLOURS))
        self.assertTrue(all(line["set"]["title"] == "Los colores" for line in game), game)

    def record_lines(self):
        with open(self.s.appdata(APP, "record.jsonl"), "rb") as f:
            return [json.loads(text) for text in f.read().split(b"\n") if text]

    def play_set_through(self, s, words, what):
        """A word set's game started, played to "F i n" and ended: a question for each of its
        `words`, its picture on the sail and another than the last, the right name found among the
        three by clicking them in turn."""
        self.go_to(s, "story")
        s.click(windowtest.LETTERS_AGAIN)
        asked = lambda i: wholegame.answers_shown(i) and picture_in_place(i) >= 500
        image = self.settled(s, asked, f"the {what} set's first question")
        hits, misses, pictures = [score_pixels(image, ACIERTOS)], [score_pixels(image, FALLOS)], []
        for n in range(1, words + 1):
            pictures.append(place_colour(image))
            if n > 1:
                self.assertGreater(max(abs(a - b) for a, b in zip(pictures[-1], pictures[-2])), 8,
                                   f"question {n}: the picture of question {n - 1} again" + s.keep(image, f"{what}-{n}"))
            for slot in ("left", "right", "lower"):
                s.click(wholegame.CENTRES[slot])
                image = self.settled(s, lambda i: score_pixels(i, ACIERTOS) != hits[-1]
                                     or score_pixels(i, FALLOS) != misses[-1], f"question {n}: the {slot} name counted")
                if score_pixels(image, ACIERTOS) != hits[-1]:
                    break
                misses.append(score_pixels(image, FALLOS))
            else:
                self.fail(f"question {n}: none of the three names was right" + s.keep(image, f"{what}-{n}"))
            hits.append(score_pixels(image, ACIERTOS))
            if n < words:
                image = self.settled(s, asked, f"question {n + 1}")
        self.settled(s, lambda i: len(pixels_of(i, END_CAPTION, windowsession.PALE)) >= 300, "F i n after the last word")
        s.click(EXIT)
        self.expect_exit(s)

    def test_08c_the_word_maker_makes_a_set_the_game_plays(self):
        """The installed word maker brings in a teacher's table of PNG pictures and WAV, MP3 and Ogg
        Vorbis sounds (one row with none), saves the set, finds it whole, and the installed game
        plays it to its end."""
        s = self.s
        words = s.drive_c("teacher")
        made = write_teachers_table(words)
        table, out = s.windows_path(os.path.join(words, "list.csv")), s.windows_path(os.path.join(words, "made.ondileta"))
        program = os.path.join(self.install_folder(), "ondileta-words.exe")
        status = s.run([program, "import", table, "-o", out, "--title", MADE_TITLE], "words-import.log")
        self.assertEqual(status, 0, s.log("words-import.log"))
        self.assertTrue(os.path.isfile(os.path.join(words, "made.ondileta")), s.log("words-import.log"))
        status = s.run([program, "check", out], "words-check.log")
        self.assertEqual(status, 0, s.log("words-check.log"))
        # Each sound, of whichever kind, kept in the set as the game reads it.
        with zipfile.ZipFile(os.path.join(words, "made.ondileta")) as z:
            described = json.loads(z.read("set.json"))
            sounded = sorted(w["word"] for w in described["words"] if w.get("sound") in z.namelist())
        self.assertEqual(sounded, sorted(w for w, sound in made if sound), described)
        self.play_set_through(self.start_game("--set", out), len(made), "made")
        game = [line for line in self.record_lines() if line.get("set", {}).get("title") == MADE_TITLE]
        self.assertEqual([line["type"] for line in game], ["set-start"] + ["set-answer"] * len(made) + ["set-end"], game)
        self.assertEqual(sorted(line["name"] for line in game if line["type"] == "set-answer"), sorted(w for w, _ in made))

    def test_09_the_uninstaller_leaves_the_record(self):
        s = self.s
        folder = self.install_folder()
        key = s.registry("HKCU\\" + UNINSTALL_KEY)
        self.assertIsNotNone(key, "no entry in Apps")
        record = s.appdata(APP, "record.jsonl")
        self.assertTrue(os.path.isfile(record), "no record to keep")
        kept = {p: read_bytes(p) for p in (record, s.appdata(APP, "ondileta.conf")) if os.path.isfile(p)}
        sets = os.path.join(folder, "sets")
        self.assertTrue(os.path.isfile(os.path.join(sets, "colours.ondileta")), "no colours set to take away")
        self.uninstall(key, folder)
        self.assertFalse(os.path.exists(sets), "the shipped word sets left")
        windowsession.wait_for(lambda: s.registry("HKCU\\" + UNINSTALL_KEY), lambda k: k is None,
                               "the entry in Apps removed")
        for name in (APP, WORDS):
            self.assertFalse(os.path.exists(s.appdata("Microsoft", "Windows", "Start Menu", "Programs", name + ".lnk")),
                             f"the Start menu entry {name} left")
        for path, data in kept.items():
            self.assertEqual(read_bytes(path), data, f"{path} changed by the uninstaller")

    def test_11_the_portable_zip_runs_where_it_is_unpacked(self):
        if not PORTABLE:
            self.skipTest("no portable zip given (--zip)")
        s = self.s
        with zipfile.ZipFile(PORTABLE) as z:
            tops = {name.split("/", 1)[0] for name in z.namelist()}
            self.assertEqual(tops, {APP}, "the zip holds more than one folder")
            z.extractall(s.drive_c("Portable"))
        s.program = s.drive_c("Portable", APP, "ondileta.exe")
        s.arguments = []
        s.start_program()
        self.go_to(s, "story")
        s.click(EXIT)
        self.expect_exit(s)

    def test_10_elevated_it_installs_and_uninstalls_for_all_users(self):
        # Wine runs every program elevated, as an administrator's "Run as administrator" does.
        s = self.s
        self.assertEqual(s.run([INSTALLER, "/S"], "install-all.log"), 0, s.log("install-all.log"))
        folder = s.drive_c("Program Files", APP)
        for name in ("ondileta.exe", os.path.join("sets", "colours.ondileta")):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), f"{name} not installed in {folder}")
        key = self.expect_registry("HKLM", folder, "AllUsers")
        shortcut = s.program_data("Microsoft", "Windows", "Start Menu", "Programs", APP + ".lnk")
        self.expect_shortcut(shortcut, key["InstallLocation"][1] + "\\ondileta.exe")
        words_shortcut = s.program_data("Microsoft", "Windows", "Start Menu", "Programs", WORDS + ".lnk")
        self.expect_shortcut(words_shortcut, key["InstallLocation"][1] + "\\ondileta-words.exe")
        self.uninstall(key, folder)
        windowsession.wait_for(lambda: s.registry("HKLM\\" + UNINSTALL_KEY), lambda k: k is None,
                               "the entry for all users removed")
        self.assertFalse(os.path.exists(shortcut), "the Start menu entry for all users left")
        self.assertFalse(os.path.exists(words_shortcut), "the word maker's Start menu entry for all users left")
        self.assertTrue(os.path.isfile(s.appdata(APP, "record.jsonl")), "the child's record went too")


def main():
    global INSTALLER, PORTABLE, VERSION, SOUNDS
    parser = argparse.ArgumentParser(description="The Windows installer and game under Wine.")
    parser.add_argument("--installer", required=True)
    parser.add_argument("--zip", help="the portable zip")
    parser.add_argument("--version", required=True, help="the version the installer must say")
    parser.add_argument("--roundtrip", required=True, help="the round-trip tool built with the tests")
    parser.add_argument("--captiontool", help="captiontool.exe, that draws answer names, built for Windows")
    parser.add_argument("--sounds", required=True, help="the game's built clips")
    parser.add_argument("--artifacts", default=os.path.join(tempfile.gettempdir(), "ondileta-wine-failures"))
    args, rest = parser.parse_known_args()
    INSTALLER, VERSION, SOUNDS = os.path.abspath(args.installer), args.version, os.path.abspath(args.sounds)
    PORTABLE = args.zip and os.path.abspath(args.zip)
    windowtest.ROUNDTRIP = os.path.abspath(args.roundtrip)
    windowtest.CAPTIONTOOL = os.path.abspath(args.captiontool) if args.captiontool else None
    windowtest.ARTIFACTS = args.artifacts
    if not os.path.isfile(INSTALLER):
        sys.exit(f"no installer at {INSTALLER}")
    # A run that is stopped still ends its X server, its sound server and its wineserver.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(1))
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
