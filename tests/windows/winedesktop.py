# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private Windows desktop under Wine: a fresh Wine prefix of its own, on a private Xvfb with
openbox and a PulseAudio null sink, where the installer, the installed game and its uninstaller run
(the checks of the game's parts alone need no desktop: winesession.py).

One WineSession holds the X server, the window manager, the sound server and a persistent
wineserver for a run of the checks, so that the prefix is made once; the game is started in it as
often as a check needs, and close() ends everything it started.
"""
import glob
import os
import re
import shutil
import subprocess

from realwindow import windowsession
from sound import session as sound_session

TOOLS = ("wine", "wineserver", "wineboot")


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


class WineSession(windowsession.Session):
    """An X server, openbox, PulseAudio, a wineserver and a fresh prefix; programs run in it on demand."""

    def __init__(self, artifacts=None, label="wine"):
        super().__init__(None, True, (1280, 1024), artifacts, label)
        # Wine reads no PulseAudio address but its runtime folder's, as a desktop's program would.
        for name in [k for k in self.env if k.startswith("PULSE_")]:
            del self.env[name]
        self.env.update({
            "WINEPREFIX": os.path.join(self._dir, "prefix"),
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            # No .NET or HTML engine to offer to download, and no menu entries made on this desktop.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=d",
        })
        self.sound = sound_session.SoundServer.attach(self)
        self.wineserver = None
        self.runs = 0

    # -- starting and ending -------------------------------------------------------------

    def start(self):
        try:
            self._start_server()
            self._start_window_manager()
            for prepare in self.before_program:
                prepare(self)
            self._start_wine()
        except BaseException:
            self.close()
            raise
        return self

    def _start_wine(self):
        # A persistent server of the prefix's own: the programs run one after the other share it, and
        # it ends with the session.
        self.wineserver = self.start_helper(["wineserver", "--foreground", "--persistent"], "wineserver.log")
        done = self.run(["wineboot", "--init"], "wineboot.log", timeout=300)
        if done != 0 or not os.path.isdir(self.drive_c("windows", "system32")):
            raise RuntimeError(f"the Wine prefix was not made ({done}):\n" + self.log("wineboot.log"))

    def close(self):
        if self.wineserver is not None and self.wineserver.poll() is None:
            subprocess.run(["wineserver", "--kill"], env=self.env, capture_output=True, timeout=60)
        super().close()

    # -- programs -------------------------------------------------------------------------

    def spawn_windows(self, argv, log_name):
        """Starts a Windows program (a Unix path or a Windows one) under Wine."""
        return self._spawn(["wine", *argv], log_name)

    def run(self, argv, log_name, timeout=120):
        """Runs a Windows program to its end; returns its exit status."""
        process = self.spawn_windows(argv, log_name)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise AssertionError(f"{' '.join(argv)} did not end in {timeout} s:\n" + self.log(log_name))

    def start_program(self):
        """The game, self.program, with self.arguments; returns its window once the sail shows."""
        self.runs += 1
        self.game = self.spawn_windows([self.program, *self.arguments], f"program-{self.runs}.log")
        self._program_log = f"program-{self.runs}.log"
        self.window_id = None
        self.window_id = self.wait_for_window(timeout=60)
        return self.window_id

    def log(self, log_name):
        if log_name == "program.log":
            log_name = getattr(self, "_program_log", log_name)
        return super().log(log_name)

    def end_program(self):
        """Ends a game left running by a check that failed, so that the next starts alone."""
        if self.game is not None and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        windowsession.wait_for(lambda: self.windows_named(), lambda ws: not ws, "the game's window gone", timeout=30)

    # -- the Windows side -----------------------------------------------------------------

    def drive_c(self, *parts):
        return os.path.join(self.env["WINEPREFIX"], "drive_c", *parts)

    def user_folder(self):
        """The Windows user's profile folder in the prefix."""
        found = [p for p in glob.glob(self.drive_c("users", "*")) if os.path.basename(p) != "Public"
                 and os.path.isdir(os.path.join(p, "AppData"))]
        if len(found) != 1:
            raise RuntimeError(f"not one user in the prefix: {found}")
        return found[0]

    def appdata(self, *parts):
        """%APPDATA% in the prefix, as a Unix path."""
        return os.path.join(self.user_folder(), "AppData", "Roaming", *parts)

    def local_appdata(self, *parts):
        return os.path.join(self.user_folder(), "AppData", "Local", *parts)

    def program_data(self, *parts):
        return self.drive_c("ProgramData", *parts)

    def unix_path(self, windows_path):
        """A path such as C:\\Program Files\\x as the Unix path of the prefix's file."""
        match = re.match(r"^([A-Za-z]):\\(.*)$", windows_path)
        if not match or match.group(1).lower() != "c":
            raise ValueError(f"not a path on drive C: {windows_path!r}")
        return self.drive_c(*[p for p in match.group(2).split("\\") if p])

    def windows_path(self, unix_path):
        """A Unix path as a Windows program sees it, on the drive Z: that Wine gives to /."""
        return "Z:" + os.path.abspath(unix_path).replace("/", "\\")

    def registry(self, key):
        """The values of a registry key as {name: (type, data)}; None where there is no such key."""
        result = subprocess.run(["wine", "reg", "query", key], env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=60)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("utf-8", errors="replace").splitlines():
            match = re.match(r"^\s{4}(\S.*?)\s{4}(REG_\w+)\s{4}(.*)$", line.rstrip("\r"))
            if match:
                values[match.group(1)] = (match.group(2), match.group(3))
        return values
