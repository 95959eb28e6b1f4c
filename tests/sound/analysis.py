# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a recording of the game holds: its sounds and their loudness, notes told from speech,
where a known clip lies in it, and the names said in it, as pocketsphinx hears them."""
import os
import re
import subprocess
import sys
import tempfile
import wave

try:
    import numpy as np
except ImportError:  # reported by sound.session.missing_tools()
    np = None

RATE = 48000  # of the recordings
MODEL = "/usr/share/pocketsphinx/model/en-us"

# A sample this loud or louder is sound (about -60 dBFS); silence in a recording is exactly 0.
AUDIBLE = 32

FRAME = 0.010  # seconds of a loudness frame


def as_float(x):
    return np.asarray(x, dtype=np.float64) / 32768.0


def frame_levels(x, rate=RATE):
    """The level of each FRAME of x in dBFS (RMS; a full-scale sine is -3 dB)."""
    n = int(FRAME * rate)
    f = as_float(x[:len(x) - len(x) % n]).reshape(-1, n)
    rms = np.sqrt(np.mean(f * f, axis=1))
    return 20 * np.log10(np.maximum(rms, 1e-9))


class Sound:
    """One stretch of sound in a recording: samples start to end (end excluded)."""

    def __init__(self, x, start, end, rate=RATE):
        self.start, self.end, self.rate = start, end, rate
        self.samples = x[start:end]

    @property
    def seconds(self):
        return (self.end - self.start) / self.rate

    @property
    def level(self):
        """The loudness of the sound: the RMS, in dBFS, over its frames within 20 dB of its loudest."""
        levels = frame_levels(self.samples, self.rate)
        if not len(levels):
            return -180.0
        loud = levels[levels >= levels.max() - 20]
        return 10 * np.log10(np.mean(10 ** (loud / 10)))

    @property
    def peak(self):
        return 20 * np.log10(max(1, int(np.max(np.abs(self.samples.astype(np.int32))))) / 32768.0)

    def __repr__(self):
        return f"<sound {self.start / self.rate:.3f}-{self.end / self.rate:.3f} s, {self.level:.1f} dBFS>"


def sounds(x, rate=RATE, threshold=-55.0, gap=0.15):
    """The sounds in x: runs of frames louder than threshold dBFS, with pauses shorter than gap
    seconds (a stop inside a word, a breath between notes) taken as part of the sound."""
    loud = frame_levels(x, rate) > threshold
    n = int(FRAME * rate)
    found, start, quiet = [], None, 0
    for i, on in enumerate(loud):
        if on:
            if start is None:
                start = i
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet * FRAME >= gap:
                found.append((start, i - quiet + 1))
                start = None
    if start is not None:
        found.append((start, len(loud) - quiet))
    return [Sound(x, a * n, b * n, rate) for a, b in found]


def _strongest_peaks(power, count):
    """The frequencies (in bins, interpolated) and powers of the strongest peaks of a spectrum."""
    p = power.copy()
    found = []
    for _ in range(count):
        k = int(np.argmax(p))
        if not 0 < k < len(power) - 1 or p[k] <= 0:
            break
        a, b, c = np.log(power[k - 1:k + 2] + 1e-30)
        found.append((k + 0.5 * (a - c) / (a - 2 * b + c), power[k]))
        p[max(0, k - 3):k + 4] = 0
    return found


def steadiness(x, rate=RATE, peaks=3):
    """How steady a sound's strongest partials are: near 1 for notes, near 0 for speech.

    A struck or synthesised note holds its few partials at one frequency while it rings; a
    voice's harmonics glide with its pitch from one moment to the next, and its consonants are
    noise. In 40 ms frames, 10 ms apart, over the frames within 25 dB of the loudest, this is the
    share of the power of each frame's `peaks` strongest peaks that lies in peaks found again at
    the same frequency (within 0.2 %) in the frame before."""
    n, hop = int(0.040 * rate), int(0.010 * rate)
    window = np.hanning(n)
    f = as_float(x)
    spectra = [np.abs(np.fft.rfft(f[at:at + n] * window)) ** 2 for at in range(0, len(f) - n + 1, hop)]
    if len(spectra) < 2:
        return 0.0
    energy = np.array([s.sum() for s in spectra])
    loud = energy >= energy.max() * 10 ** (-25 / 10)
    scores, before = [], None
    for spectrum, counted in zip(spectra, loud):
        found = _strongest_peaks(spectrum, peaks)
        if counted and before and found:
            kept = sum(power for k, power in found if any(abs(k - b) <= 0.002 * k for b, _ in before))
            scores.append(kept / sum(power for _, power in found))
        before = found
    return float(np.mean(scores)) if scores else 0.0


def is_tone(x, rate=RATE):
    """A chime, a tone or a tune rather than speech."""
    return steadiness(x, rate) >= 0.5


def locate(x, reference, reference_rate, rate=RATE):
    """Where a reference clip lies in a recorded sound: (first sample, last sample + 1) in x, and
    its likeness to the stretch of x there."""
    reference = resample(as_float(reference), reference_rate, rate)
    a = as_float(x)
    size = 1 << int(np.ceil(np.log2(len(a) + len(reference))))
    c = np.fft.irfft(np.fft.rfft(a, size) * np.conj(np.fft.rfft(reference, size)), size)[:len(a)]
    start = int(np.argmax(np.abs(c)))
    end = min(len(a), start + len(reference))
    part = a[start:end]
    alike = float(abs(c[start]) / (np.linalg.norm(part) * np.linalg.norm(reference) + 1e-12))
    return start, end, alike


def resample(x, from_rate, to_rate):
    """x at another sample rate, by linear interpolation after a band limit where it goes down."""
    if from_rate == to_rate:
        return x
    if to_rate < from_rate:
        # A moving average over the ratio of rates keeps most of what lies above the new Nyquist out.
        k = max(1, int(round(from_rate / to_rate)))
        x = np.convolve(x, np.ones(k) / k, mode="same")
    t = np.arange(int(len(x) * to_rate / from_rate)) * (from_rate / to_rate)
    return np.interp(t, np.arange(len(x)), x)


def read_wav(path):
    """(samples as int16, rate) of a mono 16-bit WAV file."""
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(f"{path}: not mono 16-bit")
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2"), w.getframerate()


def write_wav(path, x, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(np.asarray(x, dtype="<i2").tobytes())


def take_sounds_argument(argv):
    """The folder of the build's clips, given as --sounds BUILD/sounds and taken out of argv; the
    test ends with a line where it holds none."""
    folder = None
    if "--sounds" in argv:
        at = argv.index("--sounds")
        folder = os.path.abspath(argv[at + 1])
        del argv[at:at + 2]
    if not folder or not os.path.isfile(os.path.join(folder, "chime.wav")):
        sys.exit(f"no built clips in {folder} (--sounds BUILD/sounds)")
    return folder


def keep_recording(folder, samples, name):
    """Saves a recording into folder (a test's artifacts) under the name made safe for a file, and
    says where it went; nothing where there is no folder or no recording."""
    if not folder or samples is None:
        return ""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, re.sub(r"[^A-Za-z0-9_.-]+", "_", name) + ".wav")
    write_wav(path, samples, RATE)
    return f" (recording kept in {path})"


# -- words ----------------------------------------------------------------------------------

RECOGNISER_RATE = 16000


def recognise(x, names, rate=RATE):
    """The one of names that pocketsphinx hears in x, given a grammar of just those names (None
    when it hears nothing). Lower-case names, as its dictionary spells them."""
    with tempfile.TemporaryDirectory(prefix="ondileta-words-") as tmp:
        audio = os.path.join(tmp, "words.wav")
        # Half a second of silence either side lets its voice detector find the word's edges.
        pad = np.zeros(RECOGNISER_RATE // 2)
        speech = resample(as_float(x), rate, RECOGNISER_RATE) * 32767
        write_wav(audio, np.clip(np.concatenate([pad, speech, pad]), -32768, 32767).astype("<i2"),
                  RECOGNISER_RATE)
        grammar = os.path.join(tmp, "names.gram")
        with open(grammar, "w") as g:
            g.write("#JSGF V1.0;\ngrammar names;\npublic <name> = " + " | ".join(names) + ";\n")
        result = subprocess.run(
            ["pocketsphinx_continuous", "-infile", audio, "-jsgf", grammar,
             "-hmm", os.path.join(MODEL, "en-us"), "-dict", os.path.join(MODEL, "cmudict-en-us.dict"),
             "-samprate", str(RECOGNISER_RATE), "-logfn", os.devnull,
             # Its noise remover follows the level of clean speech between digital silences, so
             # that one word heard louder or softer may be heard as another.
             "-remove_noise", "no"],
            capture_output=True, timeout=60, text=True)
        heard = result.stdout.split()
        return heard[0] if heard else None
