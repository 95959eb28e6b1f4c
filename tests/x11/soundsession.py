"""A private sound server that records what the program plays, and the means to tell what it was.

A SoundServer runs its own PulseAudio with one null sink in a session's private XDG_RUNTIME_DIR,
where the program finds it as it would a desktop's. Zeros are played into the sink all along, so
that the sink's clock runs between sounds and the recording of its monitor is one unbroken
stretch: its sample n was played n / RATE seconds after its first, and each block read is stamped
with the time it came, which ties the recording to the time of the test's own presses.
"""
import os
import shutil
import subprocess
import tempfile
import threading
import time
import wave

import x11session

try:
    import numpy as np
except ImportError:  # reported by missing_tools()
    np = None

RATE = 48000
SINK = "ondileta_test"
MODEL = "/usr/share/pocketsphinx/model/en-us"
TOOLS = ("pulseaudio", "pacat", "parec", "pactl", "pocketsphinx_continuous")

# A sample this loud or louder is sound (about -60 dBFS); the zeros are exactly 0.
AUDIBLE = 32


def missing_tools():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if not os.path.isdir(os.path.join(MODEL, "en-us")):
        missing.append("pocketsphinx-en-us")
    if np is None:
        missing.append("numpy (python3-numpy)")
    return missing


class SoundServer:
    """PulseAudio with a null sink in a private XDG_RUNTIME_DIR (env's), and its recording.

    For a window test, attach() starts it in an x11session.Session before the program, in the
    session's own runtime folder, where the program finds it as a desktop's; the session's close()
    ends it with everything else."""

    def __init__(self, env, log_dir, processes=None):
        self.env = env
        self.log_dir = log_dir
        self.processes = [] if processes is None else processes
        self.process = None
        self.recorder = None
        self.runs = 0

    @classmethod
    def attach(cls, session):
        server = cls(session.env, session._dir, session.helpers)
        session.before_program.append(lambda s: server.start())
        return server

    @property
    def socket(self):
        return os.path.join(self.env["XDG_RUNTIME_DIR"], "pulse", "native")

    @property
    def client_env(self):
        return dict(self.env, PULSE_SERVER="unix:" + self.socket)

    def spawn(self, argv, log_name=None, stdout=None):
        log = open(os.path.join(self.log_dir, log_name), "wb") if log_name else subprocess.DEVNULL
        try:
            process = subprocess.Popen(argv, env=self.client_env, stdin=subprocess.DEVNULL,
                                       stdout=stdout or log, stderr=log,
                                       preexec_fn=x11session._die_with_parent)
        finally:
            if log_name:
                log.close()
        self.processes.append(process)
        return process

    def log(self, log_name):
        with open(os.path.join(self.log_dir, log_name), "rb") as f:
            return f.read().decode(errors="replace")

    def start(self, record=True):
        self.runs += 1
        log = f"pulseaudio-{self.runs}.log"
        self.process = self.spawn(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disallow-exit", "--log-target=stderr",
             f"--load=module-null-sink sink_name={SINK} rate={RATE} channels=1",
             "--load=module-native-protocol-unix auth-anonymous=1"], log)

        def ready():
            if self.process.poll() is not None:
                raise RuntimeError("pulseaudio ended:\n" + self.log(log))
            return self.pactl("set-default-sink", SINK, check=False).returncode == 0

        x11session.wait_for(ready, bool, "pulseaudio taking clients")
        if record:
            self.recorder = Recorder(self)
        return self

    def stop(self):
        """Ends the server at once, as one that crashes: its clients lose it without a word."""
        if self.recorder:
            self.recorder.stop()
        self.process.kill()
        self.process.wait()

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()

    def pactl(self, *args, check=True):
        return subprocess.run(["pactl", *args], env=self.client_env, capture_output=True, timeout=10, check=check)


class Recorder:
    """The sink's monitor, read as it comes, with zeros played into the sink to keep it going."""

    BLOCK_MS = 5

    def __init__(self, server):
        self.server = server
        spec = ["--raw", "--format=s16le", f"--rate={RATE}", "--channels=1", "--device"]
        self.zeros = server.spawn(
            ["pacat", "--playback", *spec, SINK, "--latency-msec=10", "--stream-name=zeros", "/dev/zero"])
        self.parec = server.spawn(
            ["parec", *spec, SINK + ".monitor", f"--latency-msec={self.BLOCK_MS}", "--stream-name=recorder"],
            stdout=subprocess.PIPE)
        self._chunks = []
        self._count = 0
        # The earliest the first sample can have been played: min over blocks of (arrival - length).
        self._origin = None
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        x11session.wait_for(lambda: self.duration(), lambda d: d > 0.2, "the recording running")

    def _read(self):
        pipe = self.parec.stdout
        carry = b""
        while True:
            data = os.read(pipe.fileno(), 65536)
            now = time.monotonic()
            if not data:
                return
            data = carry + data
            usable = len(data) - len(data) % 2
            carry = data[usable:]
            block = np.frombuffer(data[:usable], dtype="<i2")
            with self._lock:
                self._chunks.append(block)
                self._count += len(block)
                origin = now - self._count / RATE
                if self._origin is None or origin < self._origin:
                    self._origin = origin

    def stop(self):
        for p in (self.zeros, self.parec):
            if p.poll() is None:
                p.kill()
            p.wait()
        self._reader.join(timeout=5)

    # -- the recording and its times ----------------------------------------------------------

    def samples(self):
        with self._lock:
            if len(self._chunks) > 1:
                self._chunks = [np.concatenate(self._chunks)]
            return self._chunks[0].copy() if self._chunks else np.zeros(0, dtype="<i2")

    def duration(self):
        with self._lock:
            return self._count / RATE

    def index_at(self, moment):
        """The sample played at a moment of time.monotonic()."""
        with self._lock:
            return max(0, round((moment - self._origin) * RATE))

    def time_of(self, index):
        with self._lock:
            return self._origin + index / RATE

    def since(self, moment):
        """What was played from a moment on, up to now."""
        return self.samples()[self.index_at(moment):]

    def wait_until_recorded(self, moment):
        """Waits until the recording reaches a moment (the sink plays a little behind the clock)."""
        x11session.wait_for(lambda: self.time_of(len(self.samples())), lambda t: t >= moment,
                            "the recording catching up", timeout=10)

    def listen(self, start, seconds):
        """What was played in the given seconds from start, once they are over."""
        end = start + seconds
        time.sleep(max(0.0, end - time.monotonic()))
        self.wait_until_recorded(end)
        x = self.samples()
        return x[self.index_at(start):self.index_at(end)]

    def heard(self, start, wait=1.5, quiet=0.5, timeout=15.0):
        """The sounds played from start on, once they are over: when a sound has been followed by
        `quiet` seconds of silence, or, when none comes, after `wait` seconds."""
        deadline = start + timeout
        while True:
            now = time.monotonic()
            self.wait_until_recorded(now)
            x = self.samples()[self.index_at(start):self.index_at(now)]
            loud = np.flatnonzero(np.abs(x.astype(np.int32)) >= AUDIBLE)
            over = len(loud) and len(x) - loud[-1] >= quiet * RATE
            if over or (not len(loud) and now - start >= wait) or now > deadline:
                return sounds(x)
            time.sleep(0.05)

    def first_sound(self, start, timeout=5.0):
        """(index, time) of the first audible sample from start on, or None if none came in time."""
        begin = self.index_at(start)
        deadline = start + timeout
        while True:
            x = self.samples()
            loud = np.flatnonzero(np.abs(x[begin:].astype(np.int32)) >= AUDIBLE)
            if len(loud):
                index = begin + int(loud[0])
                return index, self.time_of(index)
            if time.monotonic() > deadline:
                return None
            time.sleep(0.01)


# -- what the recording holds -----------------------------------------------------------------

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


def likeness(x, reference, rate=RATE, reference_rate=None):
    """How alike a recorded sound is to a reference clip: the peak of their normalised
    cross-correlation (1 for the same waveform, whatever its level and wherever it starts)."""
    reference = resample(as_float(reference), reference_rate or rate, rate)
    a = as_float(x)
    if not len(a) or not len(reference):
        return 0.0
    size = 1 << int(np.ceil(np.log2(len(a) + len(reference))))
    c = np.fft.irfft(np.fft.rfft(a, size) * np.conj(np.fft.rfft(reference, size)), size)
    return float(np.max(np.abs(c)) / (np.linalg.norm(a) * np.linalg.norm(reference) + 1e-12))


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
             "-samprate", str(RECOGNISER_RATE), "-logfn", os.devnull],
            capture_output=True, timeout=60, text=True)
        heard = result.stdout.split()
        return heard[0] if heard else None
