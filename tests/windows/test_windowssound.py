#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's Windows player under Wine, into a PulseAudio null sink the check starts itself
(Wine's own audio driver plays into it), judged from the recording: each clip whole and at its
level, the clips of one play one after the other, a play or a stop cutting off what plays, and
silence, without a wait, where there is no sound at all.

    test_windowssound.py --soundcheck BUILD/ondileta-soundcheck.exe --sounds BUILD_SOUNDS \\
        --dlls QT_BIN --dlls MINGW_RUNTIME ...
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from realwindow import windowsession  # noqa: E402
from sound import analysis as sa  # noqa: E402
from sound import session as ss  # noqa: E402
from windows.winesession import WinePrefix  # noqa: E402

ARGS = None
# A clip found in a recording is this alike to the built one, or more.
ALIKE = 0.9
# Where nothing is to sound, nothing does for this long.
SILENCE = 1.5
# Names the recogniser is to tell a word from.
WORDS_BESIDE = ("bear", "ant")
# The gap between two clips of one play, in seconds (the player's own).
GAP = 0.060
# What each play's start took, from the line sent to the first sample heard, in seconds.
DELAYS = []


def clip(name):
    return sa.read_wav(os.path.join(ARGS.sounds, name + ".wav"))


class Check:
    """The check program under Wine, one line at a time."""

    def __init__(self, prefix, server, log, start=True):
        env = server.client_env if server else {"PULSE_SERVER": "unix:/nonexistent/pulse/native"}
        self.prefix = prefix
        self.log = open(log, "wb")
        self.process = prefix.spawn(ARGS.soundcheck, ["--start"] if start else [], env=env, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=self.log)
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
        return self.send("play", *(self.prefix.windows_path(os.path.join(ARGS.sounds, n + ".wav")) for n in names))

    def end(self):
        self.send("end")
        status = windowsession.wait_for(self.process.poll, lambda rc: rc is not None, "the check's exit", timeout=30)
        self.log.close()
        return status


class WindowsSoundTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        missing = ss.missing_tools() + [t for t in ("wine", "wineboot", "wineserver") if shutil.which(t) is None]
        if missing:
            raise unittest.SkipTest("not installed: " + ", ".join(missing))
        cls.dir = tempfile.mkdtemp(prefix="ondileta-winsound-")
        cls.prefix = WinePrefix(cls.dir, ARGS.dlls)

    def setUp(self):
        runtime = tempfile.mkdtemp(prefix="runtime-", dir=self.dir)
        os.chmod(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        for name in [k for k in env if k.startswith("PULSE_")]:
            del env[name]
        self.server = ss.SoundServer(env, runtime)
        self.server.start()
        self.addCleanup(self.server.close)
        self.check = Check(self.prefix, self.server, os.path.join(runtime, "check.log"))
        self.addCleanup(self.end)
        # The first play loads the audio drivers; it is heard, and then the cases play on a
        # player that is ready.
        self.warm_up()

    def end(self):
        if self.check.process.poll() is None:
            self.assertEqual(self.check.end(), 0)

    @property
    def recorder(self):
        return self.server.recorder

    def warm_up(self):
        start, _ = self.check.play("miss")
        windowsession.wait_for(lambda: self.recorder.first_sound(start, timeout=0), lambda f: f is not None,
                               "the first sound under Wine", timeout=30)
        self.recorder.wait_for_silence()

    def heard(self, start):
        found = self.recorder.heard(start, wait=SILENCE)
        return found, self.recorder.samples()[self.recorder.index_at(start):]

    def delay(self, start):
        first = self.recorder.first_sound(start)
        self.assertIsNotNone(first, "nothing heard")
        DELAYS.append(first[1] - start)
        return first

    def expect_clip(self, samples, name):
        """The clip lies at the start of the samples, whole and at its level; what follows it."""
        reference, rate = clip(name)
        start, end, alike = sa.locate(samples, reference, rate)
        if alike < ALIKE:
            kept = os.path.join(self.dir, self.id().rsplit(".", 1)[-1] + "-" + name.replace("/", "-") + ".wav")
            sa.write_wav(kept, samples, sa.RATE)
            self.fail(f"no {name} in the sound (likeness {alike:.2f}; the recording is kept in {kept})")
        level, expected = sa.Sound(samples, start, end).level, sa.sounds(reference, rate)[0].level
        self.assertLessEqual(abs(level - expected), 1.0, f"the {name} at {level:.1f} dBFS, not {expected:.1f}")
        return start, end

    def expect_word(self, sound, name):
        """Speech, at the clip's level, and the name among three (recognised, as a resampled voice
        is no longer like its clip sample by sample)."""
        reference, rate = clip("words/" + name)
        self.assertFalse(sa.is_tone(sound.samples), f"a note, not {name}")
        self.assertLessEqual(abs(sound.level - sa.sounds(reference, rate)[0].level), 1.0, f"{name} not at its level")
        self.assertEqual(sa.recognise(sound.samples, sorted([name, *WORDS_BESIDE])), name)

    def test_each_clip_is_heard_whole_and_at_its_level(self):
        for name in ("chime", "miss", "tune"):
            with self.subTest(name):
                self.recorder.wait_for_silence()
                start, took = self.check.play(name)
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

    def test_a_new_play_cuts_off_the_one_playing_and_a_stop_silences(self):
        tune, rate = clip("tune")
        whole = len(tune) / rate
        for then in ("play", "stop"):
            with self.subTest(then):
                self.recorder.wait_for_silence()
                start, _ = self.check.play("tune")
                self.delay(start)
                time.sleep(whole / 4)
                cut, _ = self.check.play("miss") if then == "play" else self.check.send("stop")
                found, samples = self.heard(start)
                ended = self.recorder.time_of(self.recorder.index_at(start) + found[0].end)
                if then == "play":
                    self.assertEqual(len(found), 1, f"not one sound: {found}")
                    # The miss, whole, once the tune is cut off.
                    self.expect_clip(samples[self.recorder.index_at(cut) - self.recorder.index_at(start):], "miss")
                    self.assertLess(ended - cut, whole / 2, "the tune played on after the new play")
                else:
                    self.assertLess(ended - cut, whole / 2, f"the tune played on after the stop: {found}")
                    self.assertLess(found[-1].seconds, whole - 0.2, "the tune played to its end")


class NoSoundTest(unittest.TestCase):
    """No sound server for Wine to play into: the player takes every play and stop, says nothing,
    and ends as soon as asked."""

    @classmethod
    def setUpClass(cls):
        if shutil.which("wine") is None:
            raise unittest.SkipTest("not installed: wine")
        cls.dir = tempfile.mkdtemp(prefix="ondileta-winsound-none-")
        cls.prefix = WinePrefix(cls.dir, ARGS.dlls)

    def test_no_device_is_silence_and_no_wait(self):
        log = os.path.join(self.dir, "check.log")
        check = Check(self.prefix, None, log)
        took = [check.play("chime", "words/butterfly")[1] for _ in range(20)]
        took.append(check.send("stop")[1])
        time.sleep(1)
        took += [check.play("miss")[1] for _ in range(5)]
        self.assertEqual(check.end(), 0)
        print(f"\nwithout a device, the longest play call: {max(took)} µs", file=sys.stderr)
        with open(log, "rb") as f:
            self.assertNotIn(b"ondileta", f.read().lower(), "the player spoke where it should be silent")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--soundcheck", required=True)
    parser.add_argument("--sounds", required=True, help="the build's sounds folder (chime.wav, words/...)")
    parser.add_argument("--dlls", action="append", default=[], help="a folder of DLLs the program needs")
    ARGS, rest = parser.parse_known_args()
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False)
    if DELAYS:
        print(f"from a play to its first sample heard: {min(DELAYS) * 1000:.0f} to {max(DELAYS) * 1000:.0f} ms "
              f"(median {sorted(DELAYS)[len(DELAYS) // 2] * 1000:.0f} ms, {len(DELAYS)} plays)", file=sys.stderr)
    sys.exit(not program.result.wasSuccessful())


if __name__ == "__main__":
    main()
