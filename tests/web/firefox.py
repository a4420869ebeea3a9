"""The tests' web server and a headless Firefox (Debian's firefox-esr),
driven over WebDriver BiDi, which Firefox speaks itself: the interface
every engine's driver has (engines.py).

    with Session(site_folder) as session:
        page = session.open("index.html", ratio=2)

Session starts the tests' server (server.py) and Firefox with a fresh,
empty profile, and ends both, removing the profile, however the block is
left. Firefox is ready once it has written WebDriverBiDiServer.json, with
the port it listens on, into the profile.

What Firefox's driver cannot do: emulate a touch screen or a phone's
layout (a tap is still a real touch, its touch events and the mouse events
after them), count a double-click across two action chains (click(count=2)),
or give an accessibility tree.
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

from engines import (START_TIMEOUT, PageBase, ProtocolError, Unsupported, crop, drag_steps, end_group, key_actions,
                     move_step, pointer_actions, press_steps, wait_for)
from server import SiteServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "conditions"))
from conditions import environment  # noqa: E402

FIREFOX = "/usr/bin/firefox-esr"


class Connection:
    """The BiDi WebSocket: commands and their answers, events kept until
    taken."""

    def __init__(self, url):
        self._socket = websocket.create_connection(url, timeout=START_TIMEOUT, suppress_origin=True)
        self._next_id = 0
        self.events = []

    def close(self):
        self._socket.close()

    def call(self, method, params=None, timeout=START_TIMEOUT):
        self._next_id += 1
        self._socket.send(json.dumps({"id": self._next_id, "method": method, "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"{method}: no answer from Firefox")
            self._socket.settimeout(left)
            answer = json.loads(self._socket.recv())
            if answer.get("type") == "event":
                self.events.append(answer)
            elif answer.get("id") == self._next_id:
                if answer.get("type") == "error":
                    raise ProtocolError(f"{method}: {answer.get('error')}: {answer.get('message')}")
                return answer["result"]

    def take_events(self, method, context):
        taken = [e["params"] for e in self.events
                 if e["method"] == method and e["params"].get("source", {}).get("context") == context]
        self.events = [e for e in self.events
                       if not (e["method"] == method and e["params"].get("source", {}).get("context") == context)]
        return taken


class Page(PageBase):
    """A tab, with the page's viewport as the program's screen."""

    engine = "firefox"

    def __init__(self, connection, context):
        self._connection = connection
        self.context = context
        self.ratio = 1

    def call(self, method, params=None, timeout=START_TIMEOUT):
        return self._connection.call(method, dict(params or {}, context=self.context), timeout)

    def set_viewport(self, width, height, ratio):
        self.call("browsingContext.setViewport", {"viewport": {"width": width, "height": height},
                                                  "devicePixelRatio": ratio})
        self.ratio = ratio

    def navigate(self, url, loaded=True):
        """To url, until the page and all it holds is in, or with loaded
        False until the page itself is read."""
        self.call("browsingContext.navigate", {"url": url, "wait": "complete" if loaded else "interactive"})

    def reload(self):
        self.call("browsingContext.reload", {"wait": "complete"})

    def evaluate(self, expression, timeout=START_TIMEOUT):
        """The value of a script expression; a promise is awaited."""
        answer = self._connection.call("script.evaluate", {
            "expression": expression, "target": {"context": self.context}, "awaitPromise": True,
            "resultOwnership": "none"}, timeout + 5)
        if answer["type"] == "exception":
            details = answer["exceptionDetails"]
            raise ProtocolError(f"{expression}: {details.get('text')}")
        return value_of(answer["result"])

    def console_errors(self):
        """The page's uncaught errors and unhandled rejections since the
        last call, each as Firefox words it."""
        return [entry["text"] for entry in self._connection.take_events("log.entryAdded", self.context)
                if entry.get("type") == "javascript" and entry.get("level") == "error"]

    def screenshot(self, clip=None):
        """The page's pixels as an RGB image, in device pixels; clip is a
        rectangle (x, y, width, height) in CSS pixels."""
        data = self.call("browsingContext.captureScreenshot", {"origin": "viewport"})["data"]
        return crop(Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB"), clip, self.ratio)

    def perform(self, actions):
        self.call("input.performActions", {"actions": actions})

    def click(self, x, y, count=1):
        """A press and release of the left button at x, y of the page (CSS
        pixels, rounded to whole ones as WebDriver wants)."""
        if count != 1:
            # Firefox counts the presses of a double-click only inside one
            # action chain, and every chain starts its count anew.
            raise Unsupported("Firefox's driver cannot make a press the second of a double-click")
        self.perform(pointer_actions([move_step(x, y)] + press_steps()))

    def tap(self, x, y):
        """A finger's touch and lift at x, y: the touch events, then the
        mouse events of a tap."""
        self.perform(pointer_actions([move_step(x, y)] + press_steps(), "touch"))

    def move(self, x, y):
        self.perform(pointer_actions([move_step(x, y)]))

    def drag(self, start, end):
        self.perform(pointer_actions(drag_steps(start, end)))

    def key(self, name, shift=False):
        """A real key press and release: "Tab", "Space", "Enter", "Escape"
        or an arrow ("ArrowLeft")."""
        self.perform(key_actions(name, shift))


def value_of(remote):
    """A BiDi remote value as Python: arrays as lists, objects as dicts;
    what JSON cannot hold (nodes, functions, ...) as None."""
    kind, value = remote["type"], remote.get("value")
    if kind in ("string", "boolean"):
        return value
    if kind == "number":
        return {"NaN": float("nan"), "Infinity": float("inf"), "-Infinity": float("-inf"), "-0": -0.0}.get(value, value)
    if kind == "array":
        return [value_of(v) for v in value]
    if kind == "object":
        return {k if isinstance(k, str) else value_of(k): value_of(v) for k, v in value}
    return None


class Session:
    engine = "firefox"

    def __init__(self, site):
        self.server = SiteServer(site)
        self._browser = None
        self._profile = None
        self._connection = None

    def __enter__(self):
        try:
            self.server.start()
            self._start_browser()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        if self._connection:
            try:
                self._connection.call("browser.close", timeout=10)
            except Exception:
                pass
            self._connection.close()
        if self._browser:
            try:
                self._browser.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._browser.kill()
                self._browser.wait()
            end_group(self._browser.pid)
        if self._profile:
            shutil.rmtree(self._profile, ignore_errors=True)
        self.server.close()

    def _start_browser(self):
        self._profile = tempfile.mkdtemp(prefix="korvello-firefox-")
        profile = os.path.join(self._profile, "profile")
        fonts = os.path.join(self._profile, "fonts")
        os.mkdir(profile)
        os.mkdir(fonts)
        # In the tests' conditions: their fonts, locale and time zone.
        self._browser = subprocess.Popen(
            [FIREFOX, "--headless", "--remote-debugging-port=0", "--profile", profile, "--no-remote", "about:blank"],
            env=environment(fonts), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        announced = os.path.join(profile, "WebDriverBiDiServer.json")
        wait_for(lambda: read_port(announced), "Firefox writing WebDriverBiDiServer.json", self._browser)
        self._connection = Connection(f"ws://127.0.0.1:{read_port(announced)}/session")
        self._connection.call("session.new", {"capabilities": {}})
        self._connection.call("session.subscribe", {"events": ["log.entryAdded"]})

    def open(self, path, width=800, height=600, ratio=1, touch=False, mobile=False, throttle=None, loaded=True,
             cached=True):
        """A new tab at width x height CSS pixels and the given device pixel
        ratio, navigated to path on the server."""
        if not cached:
            raise Unsupported("Firefox's driver cannot empty the browser's cache")
        if throttle:
            raise Unsupported("Firefox's driver emulates no slow line")
        if touch or mobile:
            raise Unsupported("Firefox's driver emulates neither a touch screen nor a phone's layout")
        context = self._connection.call("browsingContext.create", {"type": "tab"})["context"]
        page = Page(self._connection, context)
        try:
            page.set_viewport(width, height, ratio)
            page.navigate(self.server.base + path, loaded)
        except BaseException:
            self.close_page(page)
            raise
        return page

    def close_page(self, page):
        self._connection.call("browsingContext.close", {"context": page.context})


def read_port(path):
    """The port in Firefox's WebDriverBiDiServer.json; None until the whole
    file is written."""
    try:
        with open(path) as f:
            return json.load(f)["ws_port"]
    except (OSError, ValueError, KeyError):
        return None
