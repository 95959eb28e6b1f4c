#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows parts of the game's layers under Wine, each through the Windows build's own
programs, in one WineSession (a fresh prefix on Xvfb, with a PulseAudio null sink):

- the player (ondileta-soundcheck.exe, driven line by line): each clip heard whole and at its
  level, the clips of one play one after the other, a new play, a stop or the end cutting off what
  plays, and silence, never a wait, where there is no sound at all;
- the places, the settings and the record's files (ondileta-filescheck.exe, which checks them
  itself, one line a case);
- the word sets' layer (ondileta-setscheck.exe, which checks it itself, one line a case): the
  staged sets\\colours.ondileta read whole, a picture of each format through the plugins staged
  beside the game, sets that are none refused with their lines, and the sets of
  %APPDATA%\\Ondileta\\sets found;
- the word maker's system voice (ondileta-voicecheck.exe, which checks it itself): SAPI's voice
  asked from a thread without COM and from one in a single-threaded apartment, a word said as a
  clip where Windows has an English voice, and no clip with its line where it has none;
- --report of the staged game: the page in %LOCALAPPDATA%\\Ondileta handed to the browser Windows
  has for web pages (a stand-in that notes what it is given, through Wine's winebrowser), or
  written all the same, with one line and status 3, where there is none.

usage: test_systemparts.py --checks GAME_BUILD/tests/windows --stage STAGE --sounds SOUNDS
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
import unittest

from realwindow import windowsession
from sound import analysis as sa
from windows import winedesktop

ARGS = None
SESSION = None
# A clip found in a recording is this alike to the built one, or more.
ALIKE = 0.9
# Where nothing is to sound, nothing does for this long.
SILENCE = 1.5
# Names the recogniser is to tell a word from.
WORDS_BESIDE = ("bear", "ant")
# The gap between two clips of one play, in seconds (the player's own).
GAP = 0.060
# The game's status for a page written but not opened.
NOT_OPENED = 3
# What each play's start took, from the line sent to the first sample heard, in seconds.
DELAYS = []


def setUpModule():
    global SESSION
    missing = winedesktop.missing_tools() + [t for t in ("pulseaudio", "parec", "pacat") if not shutil_which(t)]
    if missing:
        raise unittest.SkipTest("not installed: " + ", ".join(missing))
    SESSION = winedesktop.WineSession(label="systemparts")
    # The check programs find the game's libraries where the game keeps them.
    SESSION.env["WINEPATH"] = "Z:" + os.path.abspath(ARGS.stage).replace("/", "\\")
    SESSION.start()


def tearDownModule():
    if SESSION:
        SESSION.close()


def shutil_which(tool):
    import shutil
    return shutil.which(tool) is not None


def clip(name):
    return sa.read_wav(os.path.join(ARGS.sounds, name + ".wav"))


def check_program(name):
    return os.path.join(ARGS.checks, name)


class Check:
    """The player's check program under Wine, one line at a time."""

    def __init__(self, log_name):
        self.log = open(os.path.join(SESSION._dir, log_name), "wb")
        self.process = subprocess.Popen(["wine", check_program("ondileta-soundcheck.exe"), "--start"], env=SESSION.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                        preexec_fn=windowsession._die_with_parent)
        assert self.read() == "ready", "the check program did not start"

    def read(self):
        line = self.process.stdout.readline().decode().strip()
        if not line:
            raise AssertionError(f"the check program ended ({self.process.poll()})")
        return line

    def send(self, *words):
        """Sends a line; returns when it was sent and how long the call kept the caller (µs)."""
        sent = time.monotonic()
        self.process.stdin.write((" ".join(words) + "\n").encode())
        self.process.stdin.flush()
        name, took = self.read().split()
        assert name == words[0]
        return sent, int(took)

    def play(self, *names):
        return self.send("play", *(SESSION.windows_path(os.path.join(ARGS.sounds, n + ".wav")) for n in names))

    def end(self):
        self.send("end")
        status = windowsession.wait_for(self.process.poll, lambda rc: rc is not None, "the check's exit", timeout=30)
        for stream in (self.process.stdin, self.process.stdout, self.log):
            stream.close()
        return status


class Player(unittest.TestCase):
    def setUp(self):
        self.check = Check(f"soundcheck-{self.id().rsplit('.', 1)[-1]}.log")
        self.addCleanup(self.end)
        # The first play loads the audio drivers; it is heard, and then the cases play on a
        # player that is ready.
        start, _ = self.check.play("miss")
        windowsession.wait_for(lambda: self.recorder.first_sound(start, timeout=0), lambda f: f is not None,
                               "the first sound under Wine", timeout=30)
        self.recorder.wait_for_silence()

    def end(self):
        if self.check.process.poll() is None:
            self.assertEqual(self.check.end(), 0)

    @property
    def recorder(self):
        return SESSION.sound.recorder

    def heard(self, start):
        found = self.recorder.heard(start, wait=SILENCE)
        return found, self.recorder.samples()[self.recorder.index_at(start):]

    def delay(self, start):
        first = self.recorder.first_sound(start)
        self.assertIsNotNone(first, "nothing heard")
        DELAYS.append(first[1] - start)
        return first

    def keep(self, samples, what):
        os.makedirs(ARGS.artifacts, exist_ok=True)
        path = os.path.join(ARGS.artifacts, f"{self.id().rsplit('.', 1)[-1]}-{what.replace('/', '-')}.wav")
        sa.write_wav(path, samples, sa.RATE)
        return path

    def expect_clip(self, samples, name):
        """The clip lies in the samples, whole and at its level; where it begins and ends."""
        reference, rate = clip(name)
        start, end, alike = sa.locate(samples, reference, rate)
        if alike < ALIKE:
            self.fail(f"no {name} in the sound (likeness {alike:.2f}; kept in {self.keep(samples, name)})")
        level, expected = sa.Sound(samples, start, end).level, sa.sounds(reference, rate)[0].level
        self.assertLessEqual(abs(level - expected), 1.0, f"the {name} at {level:.1f} dBFS, not {expected:.1f}")
        return start, end

    def expect_word(self, sound, name):
        """Speech, at the clip's level, and the name among three (recognised: a voice resampled on
        its way is no longer like its clip sample by sample)."""
        reference, rate = clip("words/" + name)
        self.assertFalse(sa.is_tone(sound.samples), f"a note, not {name}")
        self.assertLessEqual(abs(sound.level - sa.sounds(reference, rate)[0].level), 1.0, f"{name} not at its level")
        self.assertEqual(sa.recognise(sound.samples, sorted([name, *WORDS_BESIDE])), name)

    def cut_short(self, then):
        """The tune, and a quarter of the way through it `then()`; the sounds heard, the tune's
        length, and when then() was sent."""
        tune, rate = clip("tune")
        whole = len(tune) / rate
        start, _ = self.check.play("tune")
        self.delay(start)
        time.sleep(whole / 4)
        cut = then()
        found, samples = self.heard(start)
        ended = self.recorder.time_of(self.recorder.index_at(start) + found[0].end) if found else start
        return found, samples, whole, start, cut, ended

    def test_each_clip_is_heard_whole_and_at_its_level(self):
        for name in ("chime", "miss", "tune"):
            with self.subTest(name):
                self.recorder.wait_for_silence()
                start, _ = self.check.play(name)
                self.delay(start)
                found, samples = self.heard(start)
                self.assertEqual(len(found), 1, f"not one sound: {found}")
                # From a little before: a clip may begin with a moment of silence of its own.
                begin, end = self.expect_clip(samples[max(0, found[0].start - int(0.1 * sa.RATE)):], name)
                reference, rate = clip(name)
                self.assertAlmostEqual((end - begin) / sa.RATE, len(reference) / rate, delta=0.02, msg="cut short")
        for name in ("butterfly", "elephant"):
            with self.subTest(name):
                self.recorder.wait_for_silence()
                start, _ = self.check.play("words/" + name)
                self.delay(start)
                found, _ = self.heard(start)
                self.assertEqual(len(found), 1, f"not one sound: {found}")
                self.expect_word(found[0], name)

    def test_the_clips_of_one_play_follow_one_another(self):
        start, _ = self.check.play("chime", "words/butterfly")
        self.delay(start)
        found, samples = self.heard(start)
        self.assertEqual(len(found), 1, f"the two clips not as one sound: {found}")
        samples = samples[found[0].start:]
        _, chime_end = self.expect_clip(samples, "chime")
        words = sa.sounds(samples[chime_end:])
        self.assertEqual(len(words), 1, f"not one word after the chime: {words}")
        self.expect_word(words[0], "butterfly")
        # The word's own silence at its start is part of the gap heard.
        reference, rate = clip("words/butterfly")
        lead = sa.sounds(reference, rate)[0].start / rate
        self.assertAlmostEqual(words[0].start / sa.RATE, GAP + lead, delta=0.02, msg="not the gap between the clips")

    def test_a_new_play_cuts_off_the_one_playing(self):
        found, samples, whole, start, cut, ended = self.cut_short(lambda: self.check.play("miss")[0])
        self.assertEqual(len(found), 1, f"not one sound: {found}")
        self.assertLess(ended - cut, whole / 2, "the tune played on after the new play")
        # The miss, whole, once the tune is cut off.
        self.expect_clip(samples[self.recorder.index_at(cut) - self.recorder.index_at(start):], "miss")

    def test_a_stop_and_the_end_silence_at_once(self):
        for then in ("stop", "end"):
            with self.subTest(then):
                self.recorder.wait_for_silence()
                if then == "stop":
                    found, _, whole, _, cut, ended = self.cut_short(lambda: self.check.send("stop")[0])
                else:
                    def end():
                        at = time.monotonic()
                        self.assertEqual(self.check.end(), 0)
                        return at
                    found, _, whole, _, cut, ended = self.cut_short(end)
                self.assertEqual(len(found), 1, f"not one sound: {found}")
                self.assertLess(ended - cut, whole / 2, f"the tune played on after the {then}")
                self.assertLess(found[0].seconds, whole - 0.2, "the tune played to its end")


class NoSound(unittest.TestCase):
    """No sound server for Wine to play into: the player takes every play and stop, says nothing,
    and ends as soon as asked."""

    @classmethod
    def setUpClass(cls):
        SESSION.sound.stop()

    @classmethod
    def tearDownClass(cls):
        SESSION.sound.start()

    def test_no_device_is_silence_and_no_wait(self):
        check = Check("soundcheck-none.log")
        took = [check.play("chime", "words/butterfly")[1] for _ in range(20)]
        took.append(check.send("stop")[1])
        # Past the player's wait before it tries a device again.
        time.sleep(3.5)
        took += [check.play("miss")[1] for _ in range(5)]
        self.assertEqual(check.end(), 0)
        print(f"\nwithout a device, the longest play call: {max(took)} µs", file=sys.stderr)
        self.assertNotIn("ondileta", SESSION.log("soundcheck-none.log").lower(), "the player spoke")


class Files(unittest.TestCase):
    def test_the_places_the_settings_and_the_record(self):
        status = SESSION.run([check_program("ondileta-filescheck.exe")], "filescheck.log", timeout=300)
        said = SESSION.log("filescheck.log")
        print("\n" + "\n".join(line for line in said.splitlines() if not line.startswith("ok: ")), file=sys.stderr)
        self.assertEqual(status, 0, said)
        self.assertIn("all passed", said)


class Sets(unittest.TestCase):
    def test_the_staged_set_refusals_and_the_users_folder(self):
        colours = os.path.join(ARGS.stage, "sets", "colours.ondileta")
        self.assertTrue(os.path.isfile(colours), f"no {colours}")
        # The staged folder: its set, and the plugins that read a set's JPEG and GIF pictures.
        status = SESSION.run([check_program("ondileta-setscheck.exe"), SESSION.windows_path(ARGS.stage)],
                             "setscheck.log", timeout=300)
        said = SESSION.log("setscheck.log")
        print("\n" + "\n".join(line for line in said.splitlines() if not line.startswith("ok: ")), file=sys.stderr)
        self.assertEqual(status, 0, said)
        self.assertIn("all passed", said)


class SystemVoice(unittest.TestCase):
    def test_the_system_voice_from_threads_with_and_without_com(self):
        status = SESSION.run([check_program("ondileta-voicecheck.exe")], "voicecheck.log", timeout=300)
        said = SESSION.log("voicecheck.log")
        print("\n" + "\n".join(line for line in said.splitlines() if not line.startswith("ok: ")), file=sys.stderr)
        self.assertEqual(status, 0, said)
        self.assertIn("all passed", said)


class Report(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The browser Wine hands web pages to: a script that notes the address it is given.
        cls.opened = os.path.join(SESSION._dir, "opened.txt")
        browser = os.path.join(SESSION._dir, "browser")
        with open(browser, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{cls.opened}"\n')
        os.chmod(browser, 0o755)
        cls.reg("add", r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "/t", "REG_SZ", "/d", browser)

    @classmethod
    def reg(cls, *args):
        subprocess.run(["wine", "reg", *args, "/f"], env=SESSION.env, capture_output=True, timeout=60)

    def report(self):
        if os.path.exists(self.opened):
            os.remove(self.opened)
        return subprocess.run(["wine", os.path.join(ARGS.stage, "ondileta.exe"), "--player=Ana", "--report"],
                              env=SESSION.env, capture_output=True, timeout=120)

    def page(self):
        return SESSION.local_appdata("Ondileta", "record-p-Ana.html")

    def test_the_page_opens_in_the_browser_set_for_web_pages(self):
        self.reg("add", r"HKCR\.html", "/ve", "/t", "REG_SZ", "/d", "htmlfile")
        done = self.report()
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertTrue(os.path.isfile(self.page()), "no page in %LOCALAPPDATA%\\Ondileta")
        opened = windowsession.wait_for(lambda: os.path.exists(self.opened) and open(self.opened).read(), bool,
                                        "the browser given the page")
        self.assertTrue(opened.strip().endswith("AppData/Local/Ondileta/record-p-Ana.html"), opened)

    def test_no_browser_leaves_the_page_written_and_says_where(self):
        self.reg("delete", r"HKCR\.html")
        done = self.report()
        self.assertEqual(done.returncode, NOT_OPENED, done.stderr.decode(errors="replace"))
        self.assertTrue(os.path.isfile(self.page()))
        self.assertIn(b"no browser could be started", done.stderr + done.stdout)
        self.assertFalse(os.path.exists(self.opened), "a browser was started")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--checks", required=True,
                        help="the Windows build's tests/windows folder, with the check programs")
    parser.add_argument("--stage", required=True, help="the staged game: ondileta.exe and its libraries")
    parser.add_argument("--sounds", required=True, help="the build's sounds (chime.wav, words/...)")
    parser.add_argument("--artifacts", default=os.path.join(tempfile.gettempdir(), "ondileta-wine-failures"),
                        help="where a failing case keeps its recording")
    ARGS, rest = parser.parse_known_args()
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False)
    if DELAYS:
        print(f"from a play to its first sample heard: {min(DELAYS) * 1000:.0f} to {max(DELAYS) * 1000:.0f} ms "
              f"(median {sorted(DELAYS)[len(DELAYS) // 2] * 1000:.0f} ms, {len(DELAYS)} plays)", file=sys.stderr)
    sys.exit(not program.result.wasSuccessful())


if __name__ == "__main__":
    main()
