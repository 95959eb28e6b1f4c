#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""--report of the Windows game under Wine: the page written in %LOCALAPPDATA%\\Ondileta and
handed to the browser the system has for web pages (here a stand-in that notes what it is given,
through Wine's own winebrowser), or, where no browser is set up, the page written all the same,
one line saying where, and status 3.

    test_windowsreport.py --game STAGE/ondileta.exe
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from realwindow import windowsession  # noqa: E402
from windows.winesession import WinePrefix  # noqa: E402

ARGS = None
NOT_OPENED = 3  # the game's status for a page written but not opened


class WindowsReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        missing = [t for t in ("wine", "wineboot", "wineserver", "Xvfb") if shutil.which(t) is None]
        if missing:
            raise unittest.SkipTest("not installed: " + ", ".join(missing))
        cls.dir = tempfile.mkdtemp(prefix="ondileta-winreport-")
        cls.prefix = WinePrefix(cls.dir, [])
        read, write = os.pipe()
        cls.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-noreset",
                                     "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL,
                                    preexec_fn=windowsession._die_with_parent)
        os.close(write)
        cls.prefix.env["DISPLAY"] = ":" + os.read(read, 64).decode().strip()
        os.close(read)
        # The browser Wine hands web pages to: a script that notes the address it is given.
        cls.opened = os.path.join(cls.dir, "opened.txt")
        cls.browser = os.path.join(cls.dir, "browser")
        with open(cls.browser, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{cls.opened}"\n')
        os.chmod(cls.browser, 0o755)
        cls.reg("add", r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "/t", "REG_SZ", "/d", cls.browser)

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.kill()
        cls.xvfb.wait()

    @classmethod
    def reg(cls, *args):
        subprocess.run(["wine", "reg", *args, "/f"], env=cls.prefix.env, capture_output=True, timeout=60)

    def report(self):
        if os.path.exists(self.opened):
            os.remove(self.opened)
        return subprocess.run(["wine", ARGS.game, "--player=Ana", "--report"], env=self.prefix.env, capture_output=True,
                              timeout=120)

    def page(self):
        return os.path.join(self.prefix.user_folder("AppData/Local"), "Ondileta", "record-p-Ana.html")

    def test_the_page_opens_in_the_browser_set_for_web_pages(self):
        self.reg("add", r"HKCR\.html", "/ve", "/t", "REG_SZ", "/d", "htmlfile")
        done = self.report()
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertTrue(os.path.isfile(self.page()), "no page in %LOCALAPPDATA%\\Ondileta")
        self.assertIn(b"Ondileta", done.stdout, "the page's place not said")
        opened = windowsession.wait_for(lambda: os.path.exists(self.opened) and open(self.opened).read(), bool,
                                        "the browser given the page")
        self.assertTrue(opened.strip().endswith("AppData/Local/Ondileta/record-p-Ana.html"), opened)

    def test_no_browser_leaves_the_page_written_and_says_where(self):
        self.reg("delete", r"HKCR\.html")
        done = self.report()
        self.assertEqual(done.returncode, NOT_OPENED, done.stderr.decode(errors="replace"))
        self.assertTrue(os.path.isfile(self.page()))
        self.assertIn(b"no browser could be started", done.stderr)
        self.assertFalse(os.path.exists(self.opened), "a browser was started")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True, help="the staged ondileta.exe, its libraries beside it")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
