# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X server with the game running in it, and the means to drive it and look at it.

Each Session starts its own Xvfb on a display number the server picks itself (-displayfd), so
that any number of sessions can run side by side; optionally openbox as the window manager; and
then the program.  Everything it starts is ended again by close(), and dies with this process
should it be killed.
"""
import ctypes
import io
import os
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

try:
    from PIL import Image
except ImportError:  # reported by missing_tools()
    Image = None

WINDOW_NAME = "Ondileta"
WIDTH, HEIGHT = 610, 504

# Two presses of the same button within Qt's double-click time make a double click; presses
# that are meant to be single clicks keep at least this far apart.
DOUBLE_CLICK_GAP = 0.75

TOOLS = ("Xvfb", "xdotool", "xwininfo", "xprop", "import")
WINDOW_MANAGER_TOOLS = ("openbox",)


def missing_tools(window_manager):
    wanted = TOOLS + (WINDOW_MANAGER_TOOLS if window_manager else ())
    missing = [tool for tool in wanted if shutil.which(tool) is None]
    if Image is None:
        missing.append("PIL (python3-pil)")
    return missing


def _die_with_parent():
    # Runs in the child before exec: the child gets SIGKILL when this process goes away.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def wait_for(get, accept, what, timeout=20.0, interval=0.05):
    """Calls get() until accept() takes its value, and returns that value; fails after timeout."""
    deadline = time.monotonic() + timeout
    value = None
    while True:
        value = get()
        if accept(value):
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: still {value!r} after {timeout:g} s")
        time.sleep(interval)


def process_state(process):
    """A running process's state as the kernel gives it, with the call it waits in, if any."""
    if process.poll() is not None:
        return f"ended with status {process.returncode}"
    try:
        with open(f"/proc/{process.pid}/status") as f:
            state = next((line.split(":", 1)[1].strip() for line in f if line.startswith("State:")), "?")
        with open(f"/proc/{process.pid}/wchan") as f:
            wchan = f.read().strip()
    except OSError as e:
        return f"unknown ({e})"
    return f"{state}, waiting in {wchan}" if wchan not in ("", "0") else state


class Geometry:
    def __init__(self, text):
        def number(label):
            match = re.search(rf"^\s*{label}:\s+(-?\d+)", text, re.M)
            if not match:
                raise RuntimeError(f"xwininfo gave no {label}:\n{text}")
            return int(match.group(1))

        self.x = number("Absolute upper-left X")
        self.y = number("Absolute upper-left Y")
        self.width = number("Width")
        self.height = number("Height")
        self.border = number("Border width")
        self.map_state = re.search(r"Map State:\s+(\S+)", text).group(1)
        parent = re.search(r"Parent window id:\s+(0x[0-9a-f]+)", text)
        root = re.search(r"Root window id:\s+(0x[0-9a-f]+)", text)
        self.parent = int(parent.group(1), 16) if parent else None
        self.root = int(root.group(1), 16) if root else None

    @property
    def position(self):
        return (self.x, self.y)

    @property
    def size(self):
        return (self.width, self.height)

    def __repr__(self):
        return f"{self.width}x{self.height}+{self.x}+{self.y} {self.map_state}"


class Session:
    """One X server, optionally openbox, and one run of the program."""

    def __init__(self, program, window_manager=True, screen=(1280, 1024), artifacts=None, label="session",
                 scale=1, dpi=96, env=None):
        self.program = program
        self.arguments = []  # the program's command line after its name
        # The screen's dots per inch, as the server gives them and as Xft.dpi says to programs.
        self.dpi = dpi
        # Screen pixels to a window pixel of the design: the whole window scales with both.
        self.zoom = scale * dpi / 96
        # Qt's own scaling (QT_SCALE_FACTOR): the window is scale times its size on the screen, and
        # points of the window (window pixels) are taken at that many screen pixels to one.
        self.scale = scale
        # Called with the session once the server (and window manager) run, before the program.
        self.before_program = []
        self.window_manager = window_manager
        self.screen = screen
        self.artifacts = artifacts
        self.label = label
        self.display = None
        self.server = self.wm = self.game = None
        self.helpers = []  # other programs of the test's own, ended first
        self.roundtrip = None  # the round-trip tool, for settle()
        self.window_id = None
        self._last_press = {}
        self._dir = tempfile.mkdtemp(prefix="ondileta-x11-")
        self.env = self._environment()
        self.env.update(env or {})

    # -- starting and ending -------------------------------------------------------------

    def _environment(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "WAYLAND_")) and k not in ("DISPLAY", "XAUTHORITY")}
        for name in ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "HOME"):
            path = os.path.join(self._dir, name.lower())
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[name] = path
        env["QT_QPA_PLATFORM"] = "xcb"
        if self.scale != 1:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        return env

    def _spawn(self, argv, log_name, **kwargs):
        log = open(os.path.join(self._dir, log_name), "wb")
        try:
            return subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                    stderr=subprocess.STDOUT, preexec_fn=_die_with_parent, **kwargs)
        finally:
            log.close()

    def start_helper(self, argv, log_name):
        """Starts another program in the session, to be ended with it; its output goes to log_name."""
        process = self._spawn(argv, log_name)
        self.helpers.append(process)
        return process

    def log(self, log_name):
        try:
            with open(os.path.join(self._dir, log_name), "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def start(self):
        try:
            self._start_server()
            if self.window_manager:
                self._start_window_manager()
            for prepare in self.before_program:
                prepare(self)
            self.start_program()
        except BaseException:
            self.close()
            raise
        return self

    def _start_server(self):
        read_end, write_end = os.pipe()
        width, height = self.screen
        self.server = self._spawn(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
             "-screen", "0", f"{width}x{height}x24", "-dpi", str(self.dpi)],
            "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        # Xvfb writes the display number once it takes connections.
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start:\n" + self.log("xvfb.log"))
        self.display = ":" + number.decode()
        self.env["DISPLAY"] = self.display
        if self.dpi != 96:
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.dpi}\n".encode(), env=self.env, check=True,
                           timeout=30)

    def _start_window_manager(self):
        # openbox names itself on the screen early in its start, and a window mapped between that
        # and the end of its start is never managed, nor shown: the program waits for the command
        # openbox runs once it has started.
        ready = os.path.join(self._dir, "openbox-started")
        self.wm = self._spawn(["openbox", "--sm-disable", "--startup", f"touch {shlex.quote(ready)}"], "openbox.log")

        def started():
            if self.wm.poll() is not None:
                raise RuntimeError("openbox ended:\n" + self.log("openbox.log"))
            return os.path.exists(ready) and "window id #" in self.xprop_root("_NET_SUPPORTING_WM_CHECK")

        wait_for(started, bool, "openbox taking charge of the screen")

    def start_program(self):
        self.game = self._spawn([self.program, *self.arguments], "program.log")
        self.window_id = None
        self.window_id = self.wait_for_window()
        return self.window_id

    def close(self):
        for process in self.helpers + [self.game, self.wm, self.server]:
            if process is None or process.poll() is not None:
                continue
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self._dir, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    # -- the X server's view --------------------------------------------------------------

    def x(self, *argv, check=True):
        result = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.decode()}")
        return result.stdout.decode(errors="replace")

    def xprop_root(self, prop):
        return self.x("xprop", "-root", prop, check=False)

    def xprop(self, prop, window=None):
        window = self.window_id if window is None else window
        return self.x("xprop", "-id", hex(window), prop, check=False)

    def windows_named(self, name=WINDOW_NAME):
        # A window that goes while xwininfo walks the tree fails the walk (BadWindow): walk again.
        for _ in range(20):
            try:
                tree = self.x("xwininfo", "-root", "-tree")
                break
            except RuntimeError as e:
                if "Bad Window" not in str(e) and "Bad Drawable" not in str(e):
                    raise
                time.sleep(0.02)
        else:
            tree = self.x("xwininfo", "-root", "-tree")
        return [int(m.group(1), 16) for m in re.finditer(rf'^\s*(0x[0-9a-f]+) "{re.escape(name)}":', tree, re.M)]

    def wait_for_window(self, timeout=30):
        def viewable():
            if self.game.poll() is not None:
                raise RuntimeError(f"the program ended with status {self.game.returncode}:\n"
                                   + self.log("program.log"))
            return [w for w in self.windows_named() if self.geometry(w).map_state == "IsViewable"]

        try:
            found = wait_for(viewable, lambda ws: len(ws) == 1, f"one viewable window named {WINDOW_NAME}",
                             timeout=timeout)
        except AssertionError as e:
            raise AssertionError(f"{e}\n{self.describe()}") from None
        window = found[0]
        # Its first painting: the sail shows where the window lies.
        wait_for(lambda: self.window_image(window).getpixel((350, 150)), lambda rgb: near(rgb, SAIL),
                 "the sail at (350,150) after the window appears", timeout=timeout)
        return window

    def describe(self):
        """What the X server holds of the program's windows, and what the program said."""
        tree = self.x("xwininfo", "-root", "-tree", check=False)
        lines = [line.strip() for line in tree.splitlines() if "ondileta" in line.lower()]
        for window in self.windows_named():
            lines.append(f"{hex(window)}: {self.geometry(window)!r}; {self.xprop('WM_STATE', window).strip()}")
        running = "running" if self.game and self.game.poll() is None else "ended"
        # Where a window is late, whether the program or the window manager was waiting on something.
        waits = [f"{name}: {process_state(process)}" for name, process in (("program", self.game), ("openbox", self.wm))
                 if process is not None]
        return "\n".join(["windows:"] + lines + waits + [f"program {running}; it wrote:", self.log("program.log")])

    def geometry(self, window=None):
        window = self.window_id if window is None else window
        return Geometry(self.x("xwininfo", "-id", hex(window), "-stats", "-children"))

    def position(self):
        return self.geometry().position

    def top_level(self, window=None):
        """The window's ancestor that is a child of the root: the frame, under a window manager."""
        window = self.window_id if window is None else window
        while True:
            g = self.geometry(window)
            if g.parent in (None, 0, g.root):
                return window
            window = g.parent

    def wm_state(self):
        text = self.xprop("WM_STATE")
        match = re.search(r"window state:\s+(\w+)", text)
        return match.group(1) if match else None

    def text_property(self, prop):
        text = self.xprop(prop)
        match = re.search(r'=\s+"(.*)"\s*$', text, re.M)
        return match.group(1) if match else None

    def settle(self, *other_windows):
        """Returns once the X server, the program (and the other windows' programs) and the window
        manager have handled everything sent to them so far: what has not happened by then, in
        answer to what the test did, does not come late. False where an answer did not come."""
        windows = ([self.window_id] if self.game is not None and self.game.poll() is None else []) + list(other_windows)
        argv = [self.roundtrip] + (["--wm"] if self.window_manager else []) + [hex(w) for w in windows]
        result = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        return result.returncode == 0

    # -- pictures -------------------------------------------------------------------------

    def screenshot(self):
        data = subprocess.run(["import", "-window", "root", "png:-"], env=self.env, capture_output=True,
                              check=True, timeout=30).stdout
        return Image.open(io.BytesIO(data)).convert("RGB")

    def window_image(self, window=None, screen_pixels=False):
        """The window's picture in window pixels of the design; under Qt's scaling or another DPI,
        one screen pixel of each zoom x zoom block stands for its window pixel, unless
        screen_pixels asks for them all."""
        g = self.geometry(window)
        k = self.zoom
        image = self.screenshot().crop((g.x, g.y, g.x + round(WIDTH * k), g.y + round(HEIGHT * k)))
        if k == 1 or screen_pixels:
            return image
        return image.resize((WIDTH, HEIGHT), Image.NEAREST, box=(0, 0, round(WIDTH * k), round(HEIGHT * k)))

    def keep(self, image, what):
        """Saves a picture that shows a failure, and says where it went."""
        if not self.artifacts:
            return ""
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, re.sub(r"[^A-Za-z0-9_.-]+", "_", f"{self.label}-{what}") + ".png")
        image.save(path)
        return f" (picture kept in {path})"

    # -- the pointer ----------------------------------------------------------------------

    def absolute(self, point, position=None):
        """A point of the window, where it lies or at position, as a point of the screen."""
        x, y = position or self.position()
        return (x + round(point[0] * self.zoom), y + round(point[1] * self.zoom))

    def pointer_to(self, point, absolute=False):
        x, y = point if absolute else self.absolute(point)
        # (xdotool's --sync waits for a motion that never comes when the pointer is there already)
        if self.pointer() != (x, y):
            self.x("xdotool", "mousemove", "--sync", str(x), str(y))

    def pointer(self):
        text = self.x("xdotool", "getmouselocation")
        match = re.search(r"x:(-?\d+) y:(-?\d+)", text)
        return (int(match.group(1)), int(match.group(2)))

    def space_from_last_press(self, button):
        """Waits out the double-click time since the last press of the button, if need be."""
        gap = time.monotonic() - self._last_press.get(button, -1e9)
        if gap < DOUBLE_CLICK_GAP:
            time.sleep(DOUBLE_CLICK_GAP - gap)
        self._last_press[button] = time.monotonic()

    def press(self, button=1):
        self.space_from_last_press(button)
        self.x("xdotool", "mousedown", str(button))

    def release(self, button=1):
        self.x("xdotool", "mouseup", str(button))

    def click(self, point, button=1):
        """A single click at a point of the window."""
        self.pointer_to(point)
        self.press(button)
        self.release(button)

    def xdotool(self, *args):
        return self.x("xdotool", *[str(a) for a in args])


# -- colours ------------------------------------------------------------------------------

SAIL = (0x9C, 0x00, 0x00)
CLOTH = (0xCE, 0x9C, 0x31)
PALE = (0xC0, 0xC0, 0xFF)      # title, credit line and story
ANSWER = (0xC0, 0xFF, 0xFF)    # answer names
LETTER = (0x80, 0x00, 0x80)    # J U G A R
SCORE = (0x00, 0x00, 0xC0)     # score captions and counters


def near(rgb, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))
