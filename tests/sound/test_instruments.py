#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The sound tests' own instruments, against sounds of known content played with paplay: the
recording's times, the loudness of a sound, notes told from speech, and words recognised."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from sound import analysis as sa
from sound import session as ss
from sound.analysis import np

SKIPPED = 77
VOICE = "(voice_cmu_us_slt_arctic_hts)"

# Words said by festival, each with the two names it must be told from.
WORDS = [("bear", "chick", "fish"), ("hippopotamus", "firefly", "rabbit"), ("walrus", "wasp", "toad")]


def notes(rate, seconds, parts):
    """Notes with a soft attack and a decay: (start, frequency) each, with two quiet overtones."""
    t = np.arange(int(seconds * rate)) / rate
    out = np.zeros(len(t))
    for start, frequency in parts:
        u = np.maximum(t - start, 0)
        envelope = np.where(t >= start, np.minimum(u / 0.005, 1) * np.exp(-u / 0.15), 0)
        out += envelope * sum(level * np.sin(2 * np.pi * frequency * k * u) for k, level in ((1, 1), (2, .25), (3, .06)))
    return (out / np.max(np.abs(out)) * 0.3 * 32767).astype("<i2")


class Instruments(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="ondileta-sound-")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "PULSE_"))}
        for name in ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "HOME"):
            env[name] = os.path.join(cls.dir, name.lower())
            os.makedirs(env[name], mode=0o700)
        cls.server = ss.SoundServer(env, cls.dir).start()
        cls.clips = {}
        for word, *_ in WORDS:
            path = os.path.join(cls.dir, word + ".wav")
            subprocess.run(["text2wave", "-eval", VOICE, "-o", path], input=word.encode(), check=True,
                           capture_output=True)
            cls.clips[word] = path
        for name, parts in (("chime", [(0, 1046.5), (0.07, 1568.0)]), ("tune", [(0, 523.3), (0.14, 659.3), (0.28, 784.0)])):
            path = os.path.join(cls.dir, name + ".wav")
            sa.write_wav(path, notes(32000, 0.6, parts), 32000)
            cls.clips[name] = path

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        shutil.rmtree(cls.dir, ignore_errors=True)

    def play(self, name):
        """Plays a clip; returns the one sound recorded, and when paplay was started."""
        recorder = self.server.recorder
        asked = time.monotonic()
        subprocess.run(["paplay", self.clips[name]], env=self.server.client_env, check=True)
        found = sa.sounds(recorder.listen(asked, time.monotonic() - asked + 0.5))
        self.assertEqual(len(found), 1, f"{name}: {found}")
        return found[0], asked

    def test_a_sound_is_recorded_after_it_was_asked_for(self):
        # The recording's clock against the test's: a sound never shows before its play began.
        recorder = self.server.recorder
        for _ in range(3):
            recorder.wait_for_silence()
            asked = time.monotonic()
            subprocess.run(["paplay", self.clips["chime"]], env=self.server.client_env, check=True)
            index, moment = recorder.first_sound(asked - 0.5)
            self.assertGreaterEqual(moment, asked - 0.002)

    def test_loudness_as_played(self):
        for name in self.clips:
            with self.subTest(name):
                sound, _ = self.play(name)
                x, rate = sa.read_wav(self.clips[name])
                self.assertAlmostEqual(sound.level, sa.sounds(x, rate)[0].level, delta=0.5)

    def test_notes_and_speech(self):
        for name in self.clips:
            with self.subTest(name):
                sound, _ = self.play(name)
                self.assertEqual(sa.is_tone(sound.samples), name in ("chime", "tune"), sa.steadiness(sound.samples))

    def test_words_among_three(self):
        for names in WORDS:
            with self.subTest(names[0]):
                sound, _ = self.play(names[0])
                self.assertEqual(sa.recognise(sound.samples, sorted(names)), names[0])

    def test_a_clip_is_told_by_its_likeness(self):
        chime, rate = sa.read_wav(self.clips["chime"])
        tune, _ = sa.read_wav(self.clips["tune"])
        sound, _ = self.play("chime")
        start, end, alike = sa.locate(sound.samples, chime, rate)
        self.assertGreater(alike, 0.95)
        self.assertLess(start, 0.01 * sa.RATE)
        self.assertLess(sa.locate(sound.samples, tune, rate)[2], 0.5)


if __name__ == "__main__":
    missing = ss.missing_tools() + [t for t in ("paplay", "text2wave") if shutil.which(t) is None]
    if not os.path.isdir("/usr/share/festival/voices/us/cmu_us_slt_arctic_hts"):
        missing.append("festvox-us-slt-hts")
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        sys.exit(SKIPPED)
    unittest.main(verbosity=2)
