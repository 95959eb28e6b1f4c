# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A Wine prefix of a check's own, and the Windows programs of the build run in it.

The prefix is made fresh in the check's folder (or the one named by ONDILETA_WINEPREFIX is used,
to save its making on a second run), and the programs find the Qt and MinGW libraries in the
folders given to WinePrefix, as a Windows program finds those that lie beside it."""
import os
import subprocess

from realwindow import windowsession


class WinePrefix:
    def __init__(self, folder, dll_folders, env=None):
        self.env = dict(os.environ if env is None else env)
        self.path = os.environ.get("ONDILETA_WINEPREFIX") or os.path.join(folder, "wineprefix")
        self.env.update(WINEPREFIX=self.path, WINEDEBUG="-all",
                        # No Mono nor Gecko to offer to install: nothing here needs them.
                        WINEDLLOVERRIDES="mscoree,mshtml=",
                        WINEPATH=";".join("Z:" + d for d in dll_folders))
        if not os.path.isdir(os.path.join(self.path, "drive_c")):
            subprocess.run(["wineboot", "-i"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=300, check=True)
            self.wait_for_wineserver()

    def wait_for_wineserver(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=300)

    def spawn(self, program, args=(), env=None, **popen):
        full = dict(self.env, **(env or {}))
        return subprocess.Popen(["wine", program, *args], env=full, preexec_fn=windowsession._die_with_parent, **popen)

    def windows_path(self, unix_path):
        return "Z:" + os.path.abspath(unix_path).replace("/", "\\")

    def user_folder(self, known):
        """A known folder of the prefix's user, as a Unix path: "AppData/Roaming", say."""
        users = os.path.join(self.path, "drive_c", "users")
        names = [n for n in os.listdir(users) if n != "Public"]
        return os.path.join(users, names[0], known)
