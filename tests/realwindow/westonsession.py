# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a Wayland client of its own Weston, and the means to drive it and look at it.

Weston runs either nested in a private Xvfb (its X11 backend), where xdotool's pointer on
Weston's X window reaches the game as Wayland input, or headless, where weston-screenshooter
takes its pictures. Both use the pixman renderer, so that colours come out exact. Where the
window lies is read twice: from Weston's own scene graph (weston-debug), and from a picture of
the output, by the sail.
"""
import io
import os
import re
import shutil
import subprocess
import tempfile

from realwindow import windowsession
from realwindow.windowsession import SAIL, WIDTH, HEIGHT, wait_for

try:
    from PIL import Image, ImageChops
except ImportError:  # reported by missing_tools()
    Image = ImageChops = None

OUTPUT = (1200, 950)
DESKTOP = (0x3A, 0x7B, 0xD5)
SOCKET = "wayland-ondileta"
# The top-left corner of the sail's box, in window pixels: where the sail shows, the window is.
SAIL_CORNER = (171, 18)
# Room kept free around the parked pointer, whose picture Weston draws into its output.
POINTER_BOX = 48

TOOLS = ("weston", "weston-debug", "weston-screenshooter")
NESTED_TOOLS = ("Xvfb", "xdotool", "xwininfo", "import")
QT_WAYLAND_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so"


def missing_tools(nested):
    wanted = TOOLS + (NESTED_TOOLS if nested else ())
    missing = [tool for tool in wanted if shutil.which(tool) is None]
    if not os.path.exists(QT_WAYLAND_PLUGIN):
        missing.append("Qt's Wayland platform (qt6-wayland)")
    if Image is None:
        missing.append("PIL (python3-pil)")
    return missing


def colour_mask(image, colour):
    """The pixels of exactly that colour, as a mode "L" picture (255 where they are)."""
    bands = [band.point(lambda v, t=t: 255 if v == t else 0) for band, t in zip(image.split(), colour)]
    return ImageChops.multiply(ImageChops.multiply(bands[0], bands[1]), bands[2])


class View:
    """One surface as Weston's scene graph holds it."""

    def __init__(self, role, title, left, top, right, bottom):
        self.role, self.title = role, title
        self.position = (left, top)
        self.size = (right - left, bottom - top)

    def __repr__(self):
        return f"{self.role} {self.title!r} {self.size[0]}x{self.size[1]}+{self.position[0]}+{self.position[1]}"


VIEW = re.compile(r"View \d+ \(role ([^,]+),(?:[^\n]*?top-level window '([^']*)')?[^\n]*\n"
                  r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


class WestonSession(windowsession.Session):
    """One Weston, nested in its own Xvfb or headless, and one run of the program in it."""

    def __init__(self, program, nested=True, artifacts=None, label="weston"):
        super().__init__(program, window_manager=False, artifacts=artifacts, label=label)
        self.nested = nested
        self.weston = None
        self.weston_window = None  # Weston's output on the X screen, nested
        self.screen = (OUTPUT[0] + 40, OUTPUT[1] + 40)  # room to take the pointer out of it
        self.env.pop("QT_QPA_PLATFORM", None)

    def start(self):
        try:
            if self.nested:
                self._start_server()
            self._start_weston()
            self.start_program()
        except BaseException:
            self.close()
            raise
        return self

    def _start_weston(self):
        config = os.path.join(self._dir, "weston.ini")
        with open(config, "w") as f:
            # No panel, no screen lock, no fades or zooms that would tint a picture taken while
            # they run, and a plain desktop colour to tell the window apart by.
            f.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n"
                    "startup-animation=none\nanimation=none\nclose-animation=none\nfocus-animation=none\n"
                    f"background-color=0xff{''.join(f'{c:02x}' for c in DESKTOP)}\n")
        backend = "x11-backend.so" if self.nested else "headless-backend.so"
        # --debug lets weston-debug and weston-screenshooter in.
        self.weston = self.start_helper(
            ["weston", f"--backend={backend}", "--use-pixman", f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}",
             f"--socket={SOCKET}", f"--config={config}", "--debug"], "weston.log")

        def background():
            if self.weston.poll() is not None:
                raise RuntimeError("weston ended:\n" + self.log("weston.log"))
            if not os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"], SOCKET)):
                return []
            return [v for v in self.views() if v.role == "(null)" and v.size == OUTPUT]

        wait_for(background, lambda vs: len(vs) > 0, "weston showing its desktop")
        if self.nested:
            tree = self.x("xwininfo", "-root", "-tree")
            match = re.search(r'^\s*(0x[0-9a-f]+) "Weston Compositor', tree, re.M)
            self.weston_window = self.geometry(int(match.group(1), 16))
            # Weston's X11 backend takes the pointer's place from the X server when it comes into
            # Weston's window, and after that counts only its moves: bring it in from outside.
            g = self.weston_window
            self.pointer_to((g.x + g.width + 10, g.y + g.height + 10), absolute=True)
            self.pointer_to((g.x + g.width // 2, g.y + g.height // 2), absolute=True)

    def close(self):
        # The program first: without its compositor it would end on an error of its own.
        if self.game is not None and self.game.poll() is None:
            self.game.terminate()
            try:
                self.game.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.game.kill()
                self.game.wait()
        super().close()

    def program_environment(self):
        return dict(self.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET)

    def start_program(self):
        log = open(os.path.join(self._dir, "program.log"), "wb")
        try:
            self.game = subprocess.Popen([self.program], env=self.program_environment(), stdin=subprocess.DEVNULL,
                                         stdout=log, stderr=subprocess.STDOUT,
                                         preexec_fn=windowsession._die_with_parent)
        finally:
            log.close()
        self.wait_for_window()

    def wait_for_window(self, timeout=30):
        def shown():
            if self.game.poll() is not None:
                raise RuntimeError(f"the program ended with status {self.game.returncode}:\n"
                                   + self.log("program.log"))
            views = self.game_views()
            if len(views) != 1:
                return None
            image = self.output_image()
            at = (views[0].position[0] + 350, views[0].position[1] + 150)
            return views[0] if windowsession.near(image.getpixel(at), SAIL) else None

        return wait_for(shown, lambda v: v is not None, "the window in weston, its sail showing", timeout=timeout)

    # -- Weston's view ----------------------------------------------------------------------

    def weston_tool(self, *argv, cwd=None):
        result = subprocess.run(argv, env=self.program_environment(), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=30, cwd=cwd)
        if result.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.decode()}")
        return result.stdout.decode(errors="replace")

    def views(self):
        """Every surface Weston shows, from its scene graph."""
        text = self.weston_tool("weston-debug", "scene-graph")
        return [View(m.group(1), m.group(2), *(int(m.group(i)) for i in range(3, 7))) for m in VIEW.finditer(text)]

    def game_views(self):
        return [v for v in self.views() if v.role == "xdg_toplevel" and v.title == windowsession.WINDOW_NAME]

    def describe(self):
        running = "running" if self.game and self.game.poll() is None else "ended"
        return "\n".join([f"views: {self.views()!r}", f"program {running}; it wrote:", self.log("program.log")])

    # -- pictures ---------------------------------------------------------------------------

    def output_image(self):
        """Weston's whole output, as it shows it."""
        if self.nested:
            g = self.weston_window
            return self.screenshot().crop((g.x, g.y, g.x + g.width, g.y + g.height))
        folder = tempfile.mkdtemp(dir=self._dir)
        try:
            self.weston_tool("weston-screenshooter", cwd=folder)
            (name,) = os.listdir(folder)
            with open(os.path.join(folder, name), "rb") as f:
                return Image.open(io.BytesIO(f.read())).convert("RGB")
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def sail_box(self, image=None):
        return colour_mask(self.output_image() if image is None else image, SAIL).getbbox()

    def position(self):
        """Where the window lies on the output, found by its sail; None where no sail shows."""
        box = self.sail_box()
        return box and (box[0] - SAIL_CORNER[0], box[1] - SAIL_CORNER[1])

    def window_image(self, window=None, screen_pixels=False):
        x, y = self.position()
        return self.output_image().crop((x, y, x + WIDTH, y + HEIGHT))

    def painted_box(self, image):
        """The box around every pixel that is not the desktop, the parked pointer's corner left out."""
        if self.nested:
            image = image.copy()
            corner = self.parked_at()
            image.paste(DESKTOP, (corner[0] - POINTER_BOX, corner[1] - POINTER_BOX,
                                  corner[0] + POINTER_BOX, corner[1] + POINTER_BOX))
        return ImageChops.invert(colour_mask(image, DESKTOP)).getbbox()

    # -- the pointer ------------------------------------------------------------------------

    def absolute(self, point, position=None):
        """A point of the window, where it lies or at position, as a point of the X screen, where
        xdotool works."""
        x, y = position or self.position()
        return (self.weston_window.x + x + point[0], self.weston_window.y + y + point[1])

    def parked_at(self):
        """The corner of the output farthest from the window: Weston draws the pointer where it
        was last, and there it keeps off the boat."""
        views = self.game_views()
        x, y = views[0].position if views else (0, 0)
        return (OUTPUT[0] - 1 if x + WIDTH // 2 < OUTPUT[0] // 2 else 0,
                OUTPUT[1] - 1 if y + HEIGHT // 2 < OUTPUT[1] // 2 else 0)

    def pointer_view(self):
        return [v.position for v in self.views() if v.role == "wl_pointer-cursor"]

    def settled_position(self):
        """Where Weston holds the window once it has handled every input sent so far: the pointer
        is moved by a pixel, and once Weston's pointer has followed, all that came before is done."""
        before = self.pointer_view()
        x, y = self.pointer()
        self.pointer_to((x + 1, y), absolute=True)
        wait_for(self.pointer_view, lambda p: p != before, "Weston's pointer following the X server's")
        (view,) = self.game_views()
        return view.position

    def park_pointer(self):
        x, y = self.parked_at()
        self.pointer_to((self.weston_window.x + x, self.weston_window.y + y), absolute=True)
