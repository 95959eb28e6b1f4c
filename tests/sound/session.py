# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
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
import threading
import time

from realwindow import windowsession
from sound.analysis import AUDIBLE, MODEL, RATE, np, sounds

SINK = "ondileta_test"
TOOLS = ("pulseaudio", "pacat", "parec", "pactl", "pocketsphinx_continuous")


def missing_tools():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if not os.path.isdir(os.path.join(MODEL, "en-us")):
        missing.append("pocketsphinx-en-us")
    if np is None:
        missing.append("numpy (python3-numpy)")
    return missing


class SoundServer:
    """PulseAudio with a null sink in a private XDG_RUNTIME_DIR (env's), and its recording.

    For a window test, attach() starts it in an windowsession.Session before the program, in the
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
                                       preexec_fn=windowsession._die_with_parent)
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

        windowsession.wait_for(ready, bool, "pulseaudio taking clients")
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
        raw = ["--raw", "--format=s16le", f"--rate={RATE}", "--channels=1", "--device"]
        self.zeros = server.spawn(
            ["pacat", "--playback", *raw, SINK, "--latency-msec=10", "--stream-name=zeros", "/dev/zero"])
        self.parec = server.spawn(
            ["parec", *raw, SINK + ".monitor", f"--latency-msec={self.BLOCK_MS}", "--stream-name=recorder"],
            stdout=subprocess.PIPE)
        self._chunks = []
        self._count = 0
        # The earliest the first sample can have been played: min over blocks of (arrival - length).
        self._origin = None
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        windowsession.wait_for(lambda: self.duration(), lambda d: d > 0.2, "the recording running")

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
        windowsession.wait_for(lambda: self.time_of(len(self.samples())), lambda t: t >= moment,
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

    def wait_for_silence(self, quiet=0.5, timeout=15.0):
        """Returns once the recording's last `quiet` seconds, up to now, hold nothing audible: the
        sounds before have died away."""
        def loudest():
            now = time.monotonic()
            self.wait_until_recorded(now)
            x = self.samples()[self.index_at(now - quiet):self.index_at(now)]
            return int(np.abs(x.astype(np.int32)).max()) if len(x) else 0
        windowsession.wait_for(loudest, lambda level: level < AUDIBLE, "the sounds before dying away", timeout=timeout)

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
