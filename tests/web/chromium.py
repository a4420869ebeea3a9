"""A web server and a headless Chromium, driven over the DevTools protocol.

    with Session(site_folder) as session:
        page = session.open("index.html", ratio=1)
        page.wait_for_readiness("started")
        shot = page.screenshot()

Session starts `python3 -m http.server` on a free port of 127.0.0.1 and
Chromium with a profile of its own, in the tests' conditions
(tests/conditions: their fonts, for whatever the page's web fonts lack,
locale and time zone), and ends both, removing the profile and the fonts,
however the block is left. Every wait is for a signal: the server accepting a
connection, Chromium writing DevToolsActivePort, a command's answer, or a
condition polled in the page until its deadline.

Sections: the protocol connection; a page (viewport, readiness, pictures,
input, the accessibility tree); the session (server and browser).
"""

import base64
import io
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

import websocket
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "conditions"))
from conditions import environment  # noqa: E402

CHROMIUM = "/usr/bin/chromium"
# Seconds a start-up or a readiness signal may take on a busy two-core
# machine before a test gives up.
START_TIMEOUT = 30


class ProtocolError(RuntimeError):
    pass


# --- The protocol connection --------------------------------------------------


class Connection:
    """One WebSocket to the browser; pages are sessions on it (flat mode)."""

    def __init__(self, url):
        self._socket = websocket.create_connection(url, timeout=START_TIMEOUT, suppress_origin=True)
        self._next_id = 0
        self._events = []

    def close(self):
        self._socket.close()

    def call(self, method, params=None, session=None, timeout=START_TIMEOUT):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._socket.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while True:
            answer = self._receive(deadline)
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise ProtocolError(f"{method}: {answer['error'].get('message')}")
                return answer["result"]
            if "method" in answer:
                self._events.append(answer)

    def wait_event(self, method, session=None, timeout=START_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            for event in self._events:
                if event["method"] == method and event.get("sessionId") == session:
                    self._events.remove(event)
                    return event["params"]
            self._events.append(self._receive(deadline))

    def take_events(self, method, session=None):
        taken = [e["params"] for e in self._events if e["method"] == method and e.get("sessionId") == session]
        self._events = [e for e in self._events if not (e["method"] == method and e.get("sessionId") == session)]
        return taken

    def _receive(self, deadline):
        left = deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError("no answer from Chromium")
        self._socket.settimeout(left)
        return json.loads(self._socket.recv())


# --- A page ---------------------------------------------------------------------


class Page:
    """A tab, with the page's viewport as the program's screen."""

    def __init__(self, connection, session):
        self._connection = connection
        self._session = session

    def call(self, method, params=None, timeout=START_TIMEOUT):
        return self._connection.call(method, params, self._session, timeout)

    def wait_event(self, method, timeout=START_TIMEOUT):
        return self._connection.wait_event(method, self._session, timeout)

    def take_events(self, method):
        return self._connection.take_events(method, self._session)

    def set_screen(self, width, height, ratio):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        # A headless page never has the system's focus; without this it gets
        # no keys and draws no focus marks.
        self.call("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def navigate(self, url):
        self.call("Page.enable")
        self.call("Page.navigate", {"url": url})
        self.wait_event("Page.loadEventFired")

    def evaluate(self, expression, timeout=START_TIMEOUT):
        """The value of a script expression; a promise is awaited."""
        answer = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout + 5)
        if "exceptionDetails" in answer:
            raise ProtocolError(f"{expression}: {answer['exceptionDetails'].get('text')}"
                                f" {answer['exceptionDetails'].get('exception', {}).get('description', '')}")
        return answer["result"].get("value")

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

    def screenshot(self, clip=None):
        """The page's pixels as an RGB image, in device pixels; clip is a
        rectangle (x, y, width, height) in CSS pixels."""
        params = {"format": "png", "captureBeyondViewport": False}
        if clip:
            params["clip"] = {"x": clip[0], "y": clip[1], "width": clip[2], "height": clip[3], "scale": 1}
        data = self.call("Page.captureScreenshot", params)["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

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

    def click(self, x, y, count=1):
        """A press and release of the left button at x, y of the page (CSS
        pixels); count 2 makes the second of a double-click."""
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": 1 if kind == "mousePressed" else 0,
                                                   "clickCount": count})

    def move(self, x, y):
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})

    def key(self, name, shift=False):
        """A real key press and release: "Tab", "Space", "Enter", "Escape"
        or an arrow ("ArrowLeft")."""
        key, code, text = KEYS[name]
        modifiers = 8 if shift else 0
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": KEY_CODES[name], "modifiers": modifiers}
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", down)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": KEY_CODES[name], "modifiers": modifiers})

    def accessibility_tree(self):
        """Chromium's accessibility tree of the page, as a screen reader is
        given it: the nodes that are not ignored, each as (role, name,
        properties)."""
        self.call("Accessibility.enable")
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        return [AccessibleNode(n) for n in nodes if not n.get("ignored")]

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



def shown(form):
    """A script expression: the program window is shown on the page."""
    return f"""(() => {{
        const w = document.querySelector('.korvello-window[data-form="{form}"]');
        return !!w && !w.hidden && w.getClientRects().length > 0;
    }})()"""


KEYS = {"Tab": ("Tab", "Tab", ""), "Space": (" ", "Space", " "), "Enter": ("Enter", "Enter", "\r"),
        "Escape": ("Escape", "Escape", ""), "ArrowLeft": ("ArrowLeft", "ArrowLeft", ""),
        "ArrowRight": ("ArrowRight", "ArrowRight", "")}
KEY_CODES = {"Tab": 9, "Space": 32, "Enter": 13, "Escape": 27, "ArrowLeft": 37, "ArrowRight": 39}


class AccessibleNode:
    def __init__(self, node):
        self.id = node["nodeId"]
        self.children = node.get("childIds", [])
        self.role = node.get("role", {}).get("value", "")
        self.name = node.get("name", {}).get("value", "")
        self.properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        self.element = node.get("backendDOMNodeId")
        # The elements a relation names (aria-activedescendant, ...).
        self.related = {p["name"]: [r.get("backendDOMNodeId") for r in p["value"]["relatedNodes"]]
                        for p in node.get("properties", []) if "relatedNodes" in p["value"]}

    def __repr__(self):
        return f"{self.role} {self.name!r} {self.properties}"


def focused(tree):
    """The node a screen reader is told has the keyboard: the element
    holding the page's focus, or the one its aria-activedescendant names,
    which Chromium hands on as the focus; None while no element has it."""
    holder = next((n for n in tree if n.properties.get("focused") and n.role != "RootWebArea"), None)
    if holder is None or not holder.related.get("activedescendant"):
        return holder
    pointed = holder.related["activedescendant"][0]
    return next((n for n in tree if n.element == pointed), None)


def count_differing(shot, want):
    """Pixels that differ between two RGB images of one size."""
    if shot.size != want.size:
        return want.width * want.height
    a, b = shot.tobytes(), want.tobytes()
    if a == b:
        return 0
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


# --- The session: server and browser -------------------------------------------


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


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


def accepts(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=1).close()
        return True
    except OSError:
        return False


class Session:
    def __init__(self, site, log=None):
        self._site = site
        self._log = log if log is not None else sys.stderr
        self._processes = []
        self._folder = None
        self._browser_group = None
        self.connection = None
        self.base = None

    def __enter__(self):
        try:
            self._start_server()
            self._start_browser()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        if self.connection:
            try:
                self.connection.call("Browser.close", timeout=5)
            except Exception:
                pass
            self.connection.close()
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if self._browser_group:
            end_group(self._browser_group)
        if self._folder:
            shutil.rmtree(self._folder, ignore_errors=True)

    def _start_server(self):
        port = free_port()
        server = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", "-d", self._site, str(port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._processes.append(server)
        wait_for(lambda: accepts(port), "the web server accepting connections", server)
        self.base = f"http://127.0.0.1:{port}/"

    def _start_browser(self):
        self._folder = tempfile.mkdtemp(prefix="korvello-chromium-")
        profile = os.path.join(self._folder, "profile")
        fonts = os.path.join(self._folder, "fonts")
        os.mkdir(fonts)
        # The page's formats (Intl's default locale) follow the browser's
        # language, which it takes from the locale's variables.
        browser = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--remote-debugging-port=0",
             f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-extensions", "--mute-audio", "--hide-scrollbars", "about:blank"],
            env=environment(fonts), stdout=subprocess.DEVNULL,
            stderr=self._log if self._log is not sys.stderr else subprocess.DEVNULL,
            start_new_session=True)
        self._processes.append(browser)
        self._browser_group = browser.pid
        active_port = os.path.join(profile, "DevToolsActivePort")
        wait_for(lambda: len(read_lines(active_port)) >= 2, "Chromium writing DevToolsActivePort", browser)
        port, path = read_lines(active_port)[:2]
        self.connection = Connection(f"ws://127.0.0.1:{port}{path}")
        self.browser_pid = browser.pid

    def open(self, path, width=800, height=600, ratio=1, before_load=None, cached=True):
        """A new tab at width x height CSS pixels and the given device pixel
        ratio, navigated to path on the server; before_load is a script run
        in the page before any of its own; cached False fetches every file
        anew, as on a first visit, however often the browser has seen it."""
        target = self.connection.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.connection.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self.connection, session)
        page.target = target
        page.set_screen(width, height, ratio)
        if not cached:
            page.call("Network.enable")
            page.call("Network.setCacheDisabled", {"cacheDisabled": True})
        if before_load:
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        page.navigate(self.base + path)
        return page

    def close_page(self, page):
        self.connection.call("Target.closeTarget", {"targetId": page.target})


def end_group(group):
    """Waits until every process of Chromium's group has ended, ending the
    stragglers: its network service writes into the profile as it ends,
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


def read_lines(path):
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError:
        return []
    # Chromium writes the file in one go, but a reader may come between its
    # two lines.
    return lines if len(lines) >= 2 and lines[1].startswith("/devtools/") else []
