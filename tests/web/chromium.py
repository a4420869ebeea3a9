"""The tests' web server and a headless Chromium, driven over the DevTools
protocol: the interface every engine's driver has (engines.py).

    with Session(site_folder) as session:
        page = session.open("index.html", ratio=1)
        page.wait_for_readiness("started")
        shot = page.screenshot()

Session starts the tests' server (server.py) and a Chromium for each device
pixel ratio asked for, each with a profile of its own, in the tests'
conditions (tests/conditions: their fonts, for whatever the page's web fonts
lack, locale and time zone), and ends them all, removing the profiles and
the fonts, however the block is left. The ratio is the
browser's own (--force-device-scale-factor), as a real screen gives it:
when DevTools emulates one instead, Chromium puts a canvas at a fraction of
a CSS pixel on the nearest whole CSS pixel, or smears it, where a screen of
that ratio puts it on its device pixel. Every wait is for a signal:
Chromium writing DevToolsActivePort, a command's answer, or a condition
polled in the page until its deadline. Chromium emulates phones (a mobile
viewport, touch), has an accessibility tree, and reports the page's
uncaught errors.

Sections: the protocol connection; a page (viewport, pictures, input, the
accessibility tree); the session (server and browser).
"""

import base64
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import websocket
from PIL import Image

from engines import START_TIMEOUT, PageBase, ProtocolError, crop, end_group, wait_for
# bench/web/measure.py takes shown() from here.
from engines import shown  # noqa: F401
from server import SiteServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "conditions"))
from conditions import environment  # noqa: E402

CHROMIUM = "/usr/bin/chromium"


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


class Page(PageBase):
    """A tab, with the page's viewport as the program's screen."""

    engine = "chromium"

    def __init__(self, connection, session, target, browser_ratio):
        self._connection = connection
        self._session = session
        self.target = target
        self.browser_ratio = browser_ratio  # the screen's own
        self.ratio = browser_ratio
        self.mobile = False

    def call(self, method, params=None, timeout=START_TIMEOUT):
        return self._connection.call(method, params, self._session, timeout)

    def wait_event(self, method, timeout=START_TIMEOUT):
        return self._connection.wait_event(method, self._session, timeout)

    def take_events(self, method):
        return self._connection.take_events(method, self._session)

    def set_viewport(self, width, height, ratio):
        """The viewport, width x height CSS pixels at the device pixel ratio;
        a page opened as a phone's stays one. A ratio other than the
        browser's own is emulated (a zoom while the page runs), and then
        Chromium places canvases on whole CSS pixels."""
        emulated = 0 if ratio == self.browser_ratio else ratio
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": emulated, "mobile": self.mobile})
        self.ratio = ratio
        # A headless page never has the system's focus; without this it gets
        # no keys and draws no focus marks.
        self.call("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def on_device_pixels(self):
        return self.ratio == self.browser_ratio

    def navigate(self, url, loaded=True):
        """To url, until the page and all it holds is in, or with loaded
        False until the page itself is read (a picture that stalls holds its
        load event back)."""
        self.call("Page.enable")
        self.take_events("Page.domContentEventFired")
        self.call("Page.navigate", {"url": url})
        self.wait_event("Page.loadEventFired" if loaded else "Page.domContentEventFired")

    def reload(self):
        # A load the page started itself ("Start again") is not this one's.
        self.take_events("Page.loadEventFired")
        self.call("Page.reload")
        self.wait_event("Page.loadEventFired")

    def evaluate(self, expression, timeout=START_TIMEOUT):
        """The value of a script expression; a promise is awaited."""
        answer = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout + 5)
        if "exceptionDetails" in answer:
            raise ProtocolError(f"{expression}: {answer['exceptionDetails'].get('text')}"
                                f" {answer['exceptionDetails'].get('exception', {}).get('description', '')}")
        return answer["result"].get("value")

    def console_errors(self):
        """The page's uncaught errors and unhandled rejections since the
        last call, each as Chromium words it."""
        return [" ".join(filter(None, (e["exceptionDetails"].get("text"),
                                       e["exceptionDetails"].get("exception", {}).get("description"))))
                for e in self.take_events("Runtime.exceptionThrown")]

    def screenshot(self, clip=None):
        """The page's pixels as an RGB image, in device pixels; clip is a
        rectangle (x, y, width, height) in CSS pixels."""
        data = self.call("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": False})["data"]
        return crop(Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB"), clip, self.ratio)

    def click(self, x, y, count=1):
        """A press and release of the left button at x, y of the page (CSS
        pixels); count 2 makes the second of a double-click."""
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": 1 if kind == "mousePressed" else 0,
                                                   "clickCount": count})

    def tap(self, x, y):
        """A finger's touch and lift at x, y; the page gets the touch events
        and, after them, the mouse events a phone makes of a tap."""
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def move(self, x, y):
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})

    def drag(self, start, end):
        """The left button pressed at start, the pointer moved to end with it
        held, and released there."""
        for kind, (x, y), buttons in (("mousePressed", start, 1), ("mouseMoved", end, 1), ("mouseReleased", end, 0)):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": buttons, "clickCount": 1})

    def key(self, name, shift=False):
        """A real key press and release: "Tab", "Space", "Enter", "Escape"
        or an arrow ("ArrowLeft")."""
        key, code, text = KEYS[name]
        modifiers = 8 if shift else 0
        # Shift goes down first and up last, as a hand presses it.
        if shift:
            self.call("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": "Shift", "code": "ShiftLeft",
                                                 "windowsVirtualKeyCode": 16, "modifiers": modifiers})
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": KEY_CODES[name], "modifiers": modifiers}
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", down)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": KEY_CODES[name], "modifiers": modifiers})
        if shift:
            self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Shift", "code": "ShiftLeft",
                                                 "windowsVirtualKeyCode": 16, "modifiers": 0})

    def accessibility_tree(self):
        """Chromium's accessibility tree of the page, as a screen reader is
        given it: the nodes that are not ignored, each as (role, name,
        properties)."""
        self.call("Accessibility.enable")
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        return [AccessibleNode(n) for n in nodes if not n.get("ignored")]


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


# --- The session: server and browser -------------------------------------------


class Session:
    engine = "chromium"

    def __init__(self, site, log=None):
        self.server = SiteServer(site)
        self._log = log if log is not None else sys.stderr
        self._browsers = {}  # device pixel ratio -> Browser
        self.base = None

    def __enter__(self):
        try:
            self.server.start()
            self.base = self.server.base
            self._browser(1)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        for browser in self._browsers.values():
            browser.end()
        self._browsers = {}
        self.server.close()

    @property
    def connection(self):
        """The ratio 1 browser's connection (the bench asks it about its
        processes)."""
        return self._browser(1).connection

    @property
    def browser_pid(self):
        return self._browser(1).process.pid

    def _browser(self, ratio):
        if ratio not in self._browsers:
            self._browsers[ratio] = Browser(ratio, self._log)
        return self._browsers[ratio]

    def open(self, path, width=800, height=600, ratio=1, touch=False, mobile=False, before_load=None, cached=True,
             throttle=None, loaded=True):
        """A new tab at width x height CSS pixels and the given device pixel
        ratio, navigated to path on the server; touch gives it a touch
        screen, mobile a phone's layout of the viewport. before_load is a
        script run in the page before any of its own; cached False fetches
        every file anew, as on a first visit, however often the browser has
        seen it; throttle (milliseconds of latency, bits a second) makes the
        line as slow as that, both ways; loaded False returns once the page
        itself is read, before what it holds."""
        connection = self._browser(ratio).connection
        target = connection.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = connection.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(connection, session, target, ratio)
        try:
            page.mobile = mobile
            page.set_viewport(width, height, ratio)
            if touch:
                page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
            page.call("Runtime.enable")
            if not cached or throttle:
                page.call("Network.enable")
            if not cached:
                # As on a first visit: nothing in the cache, which the page
                # fills as it goes (it reads the splash's picture twice).
                page.call("Network.clearBrowserCache")
            if throttle:
                latency, bits = throttle
                page.call("Network.emulateNetworkConditions", {"offline": False, "latency": latency,
                                                               "downloadThroughput": bits / 8,
                                                               "uploadThroughput": bits / 8})
            if before_load:
                page.call("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
            page.navigate(self.base + path, loaded)
        except BaseException:
            self.close_page(page)
            raise
        return page

    def close_page(self, page):
        page._connection.call("Target.closeTarget", {"targetId": page.target})


class Browser:
    """One Chromium at one device pixel ratio, its profile its own."""

    def __init__(self, ratio, log):
        self.folder = tempfile.mkdtemp(prefix="korvello-chromium-")
        profile = os.path.join(self.folder, "profile")
        fonts = os.path.join(self.folder, "fonts")
        os.mkdir(fonts)
        self.connection = None
        # The page's formats (Intl's default locale) follow the browser's
        # language, which it takes from the locale's variables.
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--remote-debugging-port=0",
             f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-extensions", "--mute-audio", "--hide-scrollbars", f"--force-device-scale-factor={ratio}",
             "about:blank"],
            env=environment(fonts), stdout=subprocess.DEVNULL,
            stderr=log if log is not sys.stderr else subprocess.DEVNULL, start_new_session=True)
        try:
            active_port = os.path.join(profile, "DevToolsActivePort")
            wait_for(lambda: len(read_lines(active_port)) >= 2, "Chromium writing DevToolsActivePort", self.process)
            port, path = read_lines(active_port)[:2]
            self.connection = Connection(f"ws://127.0.0.1:{port}{path}")
        except BaseException:
            self.end()
            raise

    def end(self):
        if self.connection:
            try:
                self.connection.call("Browser.close", timeout=5)
            except Exception:
                pass
            self.connection.close()
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        end_group(self.process.pid)
        shutil.rmtree(self.folder, ignore_errors=True)


def read_lines(path):
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError:
        return []
    # Chromium writes the file in one go, but a reader may come between its
    # two lines.
    return lines if len(lines) >= 2 and lines[1].startswith("/devtools/") else []
