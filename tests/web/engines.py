"""What the three engines' drivers share (chromium.py, firefox.py,
webkit.py): the page's side of every wait and place, pixel comparison,
the W3C WebDriver actions Firefox and WebKit both take, and the choice of
an engine by name.

Every driver has one interface:

    with session_class("firefox")(site_folder) as session:
        session.server.fault("/korvello.wasm", "missing")
        page = session.open("index.html", 800, 600, ratio=2)
        page.wait_for_readiness("started")
        page.click(*centre); page.key("Tab", shift=True)
        shot = page.screenshot((x, y, width, height))

Points and rectangles are CSS pixels of the viewport; pictures are in
device pixels. What an engine cannot do raises Unsupported, with why.

Sections: errors and waits; the page's side; WebDriver's actions; the
engines by name.
"""

import importlib
import json
import os
import signal
import socket
import time

from PIL import Image

ENGINES = ("chromium", "firefox", "webkit")
# Seconds a start-up or a readiness signal may take on a busy two-core
# machine before a test gives up.
START_TIMEOUT = 30


# --- Errors and waits ---------------------------------------------------------


class Unsupported(Exception):
    """What the engine, or its driver, cannot do."""


class ProtocolError(RuntimeError):
    pass


def wait_for(condition, what, process=None, timeout=START_TIMEOUT):
    """Polls a condition of the outside world (a port, a file) until it
    holds; fails early when the process that should bring it about ended."""
    deadline = time.monotonic() + timeout
    while not condition():
        if process is not None and process.poll() is not None:
            raise RuntimeError(f"{what}: the process ended with status {process.returncode}")
        if time.monotonic() > deadline:
            raise TimeoutError(what)
        time.sleep(0.02)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def accepts(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=1).close()
        return True
    except OSError:
        return False


def end_group(group):
    """Waits until every process of a browser's group has ended, ending the
    stragglers after ten seconds: some write into the profile as they end,
    after the browser process itself."""
    deadline = time.monotonic() + 10
    while True:
        try:
            os.killpg(group, signal.SIGKILL if time.monotonic() > deadline else 0)
        except ProcessLookupError:
            return
        if time.monotonic() > deadline + 5:
            return
        time.sleep(0.02)


# --- The page's side ------------------------------------------------------------


def shown(form):
    """A script expression: the program window is shown on the page."""
    return f"""(() => {{
        const w = document.querySelector('.korvello-window[data-form="{form}"]');
        return !!w && !w.hidden && w.getClientRects().length > 0;
    }})()"""


def count_differing(shot, want):
    """Pixels that differ between two RGB images of one size."""
    if shot.size != want.size:
        return want.width * want.height
    a, b = shot.tobytes(), want.tobytes()
    if a == b:
        return 0
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def crop(image, clip, ratio):
    """The device pixels of a viewport picture under a CSS rectangle."""
    if not clip:
        return image
    x, y, w, h = (round(v * ratio) for v in clip)
    return image.crop((x, y, x + w, y + h))


class PageBase:
    """What a page does through its engine's evaluate() and screenshot()
    alone; each driver's Page adds input and the rest."""

    def wait_until(self, condition, timeout=START_TIMEOUT):
        """Waits until the script expression is true in the page, checking it
        at every animation frame; False when the deadline passes first."""
        return self.evaluate(f"""new Promise(done => {{
            const deadline = performance.now() + {timeout * 1000};
            const check = () => {{
                if ({condition}) done(true);
                else if (performance.now() > deadline) done(false);
                else requestAnimationFrame(check);
            }};
            check();
        }})""", timeout)

    def wait_for_readiness(self, state, timeout=START_TIMEOUT):
        return self.wait_until(f"document.documentElement.dataset.korvello === {json.dumps(state)}", timeout)

    def next_frame(self):
        self.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")

    def poll(self, condition, timeout=20):
        """Waits until a condition of what the page shows holds, checking it
        after every frame the page draws; False when the deadline passes
        first."""
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            self.next_frame()
        return True

    def wait_for_pixels(self, expected, at, ratio=1, timeout=20):
        """Waits until the expected picture is on the page at `at` (CSS
        pixels), each of its pixels a ratio x ratio block; None when it came,
        else the number of device pixels that differ at the deadline."""
        want = expected.convert("RGB").resize((expected.width * ratio, expected.height * ratio), Image.NEAREST)
        clip = (at[0], at[1], expected.width, expected.height)
        differing = []
        if self.poll(lambda: differing.append(count_differing(self.screenshot(clip), want)) or differing[-1] == 0,
                     timeout):
            return None
        return differing[-1]

    def window_rect(self, form):
        """The page rectangle (x, y, width, height, CSS pixels) of a
        program window's client area, its canvas, or None while the window
        is not shown. A framed window's frame is a canvas of its own."""
        return self.evaluate(f"""(() => {{
            const window = document.querySelector('.korvello-window[data-form="{form}"]');
            if (!window || window.hidden || window.getClientRects().length === 0) return null;
            const client = window.querySelector('canvas.korvello-client') || window.querySelector('canvas');
            const r = client.getBoundingClientRect();
            return [r.x, r.y, r.width, r.height];
        }})()""")

    def frame_rect(self, form):
        """The page rectangle of a program window's element, frame included."""
        return self.evaluate(f"""(() => {{
            const window = document.querySelector('.korvello-window[data-form="{form}"]');
            if (!window || window.hidden || window.getClientRects().length === 0) return null;
            const r = window.getBoundingClientRect();
            return [r.x, r.y, r.width, r.height];
        }})()""")

    def on_device_pixels(self):
        """Whether the engine draws a canvas standing on a device pixel there
        at the viewport's ratio as it is now."""
        return True

    def accessibility_tree(self):
        raise Unsupported(f"{self.engine} gives its driver no accessibility tree")

    def tap(self, x, y):
        raise Unsupported(f"{self.engine}'s driver has no touch input")

    def console_errors(self):
        raise Unsupported(f"{self.engine}'s driver reports no console")


# --- WebDriver's actions (Firefox's BiDi and WebKit's classic protocol) -------

# The key values WebDriver gives the keys the program takes.
WEBDRIVER_KEYS = {"Tab": "\ue004", "Space": " ", "Enter": "\ue007", "Escape": "\ue00c",
                  "ArrowLeft": "\ue012", "ArrowRight": "\ue014"}
SHIFT = "\ue008"


def key_actions(name, shift=False):
    """A real press and release of a named key, Shift held around it."""
    value = WEBDRIVER_KEYS[name]
    steps = [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
    if shift:
        steps = [{"type": "keyDown", "value": SHIFT}] + steps + [{"type": "keyUp", "value": SHIFT}]
    return [{"type": "key", "id": "keyboard", "actions": steps}]


def pointer_actions(steps, pointer="mouse"):
    return [{"type": "pointer", "id": pointer, "parameters": {"pointerType": pointer}, "actions": steps}]


def move_step(x, y):
    # WebDriver wants whole pixels; Firefox rounds a fraction, WebKit refuses it.
    return {"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"}


def press_steps():
    return [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]


def drag_steps(start, end):
    """The left button pressed at start, the pointer moved to end with it
    held, and released there."""
    return [move_step(*start), {"type": "pointerDown", "button": 0}, move_step(*end),
            {"type": "pointerUp", "button": 0}]


class ClickSpacing:
    """Keeps single clicks single where the engine itself counts quick
    presses at one point as a double-click (WebKitGTK: within about 400 ms),
    as a user's hand would: a click that follows one at the same point too
    soon first waits out the rest of `interval` ms in its action chain."""

    def __init__(self, interval):
        self._interval = interval
        self._last = None  # (x, y, monotonic seconds) of the last press

    def pause_before(self, x, y, count):
        """The pause, in ms, before a press; a second press of a double-click
        (count 2) goes at once."""
        now = time.monotonic()
        pause = 0
        if count == 1 and self._last and self._last[:2] == (round(x), round(y)):
            pause = max(0, round(self._interval - (now - self._last[2]) * 1000))
        self._last = (round(x), round(y), now + pause / 1000)
        return pause


# --- The engines by name ----------------------------------------------------------


def session_class(engine):
    """The Session class of the engine's driver: "chromium", "firefox" or
    "webkit"."""
    if engine not in ENGINES:
        raise ValueError(f"no engine {engine!r}: one of {', '.join(ENGINES)}")
    return importlib.import_module(engine).Session
