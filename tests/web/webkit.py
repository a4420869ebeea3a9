"""The tests' web server and WebKit (Safari's engine) as WebKitGTK's
MiniBrowser, driven by Debian's WebKitWebDriver over classic W3C
WebDriver: the interface every engine's driver has (engines.py).

    with Session(site_folder) as session:
        page = session.open("index.html", ratio=2)

Session starts the tests' server (server.py) and an Xvfb of its own,
ready once it has written its display number; each page is a MiniBrowser
of its own (a fresh, ephemeral profile), started by a driver that has no
other session. GTK scales a whole process, so the device pixel ratio is
the driver's (GDK_SCALE, whole numbers only): a driver serves one ratio,
and a page cannot change it. A driver is ready once its port answers.

What WebKit's driver cannot do: emulate a touch screen, a phone's layout
or a touch (a touch pointer gives mouse events), report the console, or
give an accessibility tree. Its cache cannot be switched off.
"""

import base64
import io
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

from PIL import Image

from engines import (START_TIMEOUT, ClickSpacing, PageBase, ProtocolError, Unsupported, accepts, crop, drag_steps,
                     end_group, free_port, key_actions, move_step, pointer_actions, press_steps, wait_for)
from server import SiteServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "conditions"))
from conditions import environment as conditions  # noqa: E402

DRIVER = "/usr/bin/WebKitWebDriver"
# The WebKitGTK library webkit2gtk-driver depends on, which ships MiniBrowser.
LIBRARY_PACKAGE = "libwebkit2gtk-4.1-0"
# Room for the largest window a test asks for, in device pixels: 800x600
# CSS pixels at ratio 2 with the browser's toolbar, or a tall phone.
SCREEN = "4096x4096x24"
# GTK's default double-click time, ms, with a margin.
DOUBLE_CLICK_MS = 500


def minibrowser():
    listed = subprocess.run(["dpkg", "-L", LIBRARY_PACKAGE], capture_output=True, text=True, check=True).stdout
    return next(line for line in listed.splitlines() if line.endswith("/MiniBrowser"))


# --- The X server and the drivers -------------------------------------------------


class Display:
    """An Xvfb of the session's own."""

    def __init__(self):
        read, write = os.pipe()
        self._process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN,
                                          "-nolisten", "tcp"], pass_fds=[write],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        # Xvfb writes its display number once it accepts clients; an empty
        # read means it ended first.
        with os.fdopen(read) as announced:
            number = announced.readline().strip()
        if not number:
            self._process.wait()
            raise RuntimeError(f"Xvfb ended with status {self._process.returncode}")
        self.name = f":{number}"

    def close(self):
        self._process.terminate()
        self._process.wait()


class SessionBus:
    """A D-Bus session bus of the session's own: without one, GTK has D-Bus
    autolaunch a bus (and WebKit an accessibility bus on it) that outlives
    the test."""

    def __init__(self, runtime_dir):
        self._process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1",
             f"--address=unix:path={os.path.join(runtime_dir, 'bus')}"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        # The bus prints its address once it accepts clients.
        self.address = self._process.stdout.readline().strip()
        if not self.address:
            self._process.wait()
            raise RuntimeError(f"dbus-daemon ended with status {self._process.returncode}")

    def close(self):
        self._process.terminate()
        self._process.wait()
        self._process.stdout.close()


class Driver:
    """One WebKitWebDriver at one device pixel ratio."""

    def __init__(self, display, bus, runtime_dir, ratio):
        self.ratio = ratio
        self.port = free_port()
        fonts = tempfile.mkdtemp(prefix="fonts-", dir=runtime_dir)
        # In the tests' conditions (their fonts, locale and time zone); GTK
        # on the session's own X server and bus, whatever desktop the test
        # runs on, scaled by the ratio.
        environment = {k: v for k, v in conditions(fonts).items() if k not in ("WAYLAND_DISPLAY", "GDK_DPI_SCALE")}
        environment.update(DISPLAY=display.name, DBUS_SESSION_BUS_ADDRESS=bus.address, GDK_BACKEND="x11",
                           GDK_SCALE=str(ratio), XDG_RUNTIME_DIR=runtime_dir)
        self._process = subprocess.Popen([DRIVER, f"--port={self.port}"], env=environment,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         start_new_session=True)
        wait_for(lambda: accepts(self.port), "WebKitWebDriver accepting connections", self._process)

    def request(self, method, path, body=None, timeout=START_TIMEOUT):
        """A WebDriver command; its value."""
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                return json.loads(answer.read())["value"]
        except urllib.error.HTTPError as error:
            value = json.loads(error.read() or b"{}").get("value", {})
            raise ProtocolError(f"{method} {path}: {value.get('error')}: {value.get('message')}") from None

    def close(self):
        self._process.terminate()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        # The MiniBrowser and its web processes are in the driver's group.
        end_group(self._process.pid)


# --- A page ---------------------------------------------------------------------

# The expression's value handed back through WebDriver's asynchronous
# script, a promise awaited; a thrown error handed back as text.
EVALUATE = """const done = arguments[arguments.length - 1];
Promise.resolve().then(() => (%s
)).then(value => done({value: value === undefined ? null : value}),
        error => done({error: String(error) + (error && error.stack ? "\\n" + error.stack : "")}));"""


class Page(PageBase):
    """A MiniBrowser window, with its viewport as the program's screen."""

    engine = "webkit"

    def __init__(self, driver, session_id):
        self.driver = driver
        self.ratio = driver.ratio
        self._path = f"/session/{session_id}"
        self._spacing = ClickSpacing(DOUBLE_CLICK_MS)

    # WebKitGTK at a whole ratio draws a canvas standing at a fraction of a
    # CSS pixel on the next whole CSS pixel (a window the page centres on
    # its device pixels at an odd one): the program's windows are where it
    # draws them.
    def window_rect(self, form):
        return snapped(super().window_rect(form))

    def frame_rect(self, form):
        return snapped(super().frame_rect(form))

    def command(self, method, path, body=None, timeout=START_TIMEOUT):
        return self.driver.request(method, self._path + path, body, timeout)

    def set_viewport(self, width, height, ratio):
        """Sizes the window so that its viewport is width x height CSS
        pixels: the toolbar's height is measured, not assumed."""
        if ratio != self.ratio:
            raise Unsupported(f"WebKitGTK scales a whole process: this page's ratio is {self.ratio}, not {ratio}")
        for _ in range(2):
            inner = self.evaluate("[innerWidth, innerHeight]")
            outer = self.command("GET", "/window/rect")
            if inner == [width, height]:
                return
            self.command("POST", "/window/rect", {"width": outer["width"] + width - inner[0],
                                                  "height": outer["height"] + height - inner[1]})
            self.wait_until(f"innerWidth === {width} && innerHeight === {height}", 5)
        inner = self.evaluate("[innerWidth, innerHeight]")
        if inner[0] > width or inner[1] > height:
            # The toolbar's buttons and address field keep the window from
            # getting narrower (about 447 CSS pixels).
            raise Unsupported(f"MiniBrowser's window gives no viewport smaller than {inner[0]}x{inner[1]}")
        if inner != [width, height]:
            raise ProtocolError(f"the viewport is {inner}, not {width}x{height}")

    def navigate(self, url):
        self.command("POST", "/url", {"url": url})

    def reload(self):
        self.command("POST", "/refresh", {})

    def evaluate(self, expression, timeout=START_TIMEOUT):
        """The value of a script expression; a promise is awaited."""
        answer = self.command("POST", "/execute/async", {"script": EVALUATE % expression, "args": []}, timeout + 5)
        if "error" in answer:
            raise ProtocolError(f"{expression}: {answer['error']}")
        return answer["value"]

    def screenshot(self, clip=None):
        """The page's pixels as an RGB image, in device pixels; clip is a
        rectangle (x, y, width, height) in CSS pixels."""
        data = self.command("GET", "/screenshot")
        return crop(Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB"), clip, self.ratio)

    def perform(self, actions):
        self.command("POST", "/actions", {"actions": actions})

    def click(self, x, y, count=1):
        """A press and release of the left button at x, y of the page (CSS
        pixels, rounded to whole ones as WebDriver wants); count 2 makes
        the second of a double-click, right after a click at the point:
        WebKit counts the presses itself."""
        pause = self._spacing.pause_before(x, y, count)
        self.perform(pointer_actions([{"type": "pause", "duration": pause}, move_step(x, y)] + press_steps()))

    def move(self, x, y):
        self.perform(pointer_actions([move_step(x, y)]))

    def drag(self, start, end):
        self.perform(pointer_actions(drag_steps(start, end)))

    def key(self, name, shift=False):
        """A real key press and release: "Tab", "Space", "Enter", "Escape"
        or an arrow ("ArrowLeft")."""
        self.perform(key_actions(name, shift))


def snapped(rect):
    """A rectangle's corner on whole CSS pixels, halves up, as WebKitGTK draws
    it; None stays None."""
    return rect and [math.floor(rect[0] + 0.5), math.floor(rect[1] + 0.5), rect[2], rect[3]]


# --- The session --------------------------------------------------------------


class Session:
    engine = "webkit"

    def __init__(self, site):
        self.server = SiteServer(site)
        self._display = None
        self._bus = None
        self._runtime_dir = None
        self._idle = []  # drivers without a page
        self._pages = []
        self._browser = None

    def __enter__(self):
        try:
            self.server.start()
            self._browser = minibrowser()
            self._runtime_dir = tempfile.mkdtemp(prefix="korvello-webkit-")
            self._bus = SessionBus(self._runtime_dir)
            self._display = Display()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        for page in list(self._pages):
            try:
                self.close_page(page)
            except Exception:
                pass
        for driver in self._idle + [page.driver for page in self._pages]:
            driver.close()
        if self._display:
            self._display.close()
        if self._bus:
            self._bus.close()
        if self._runtime_dir:
            shutil.rmtree(self._runtime_dir, ignore_errors=True)
        self.server.close()

    def open(self, path, width=800, height=600, ratio=1, touch=False, mobile=False, throttle=None, loaded=True,
             cached=True):
        """A new MiniBrowser whose viewport is width x height CSS pixels at
        the device pixel ratio (a whole number), navigated to path on the
        server."""
        if not cached:
            raise Unsupported("WebKit's driver cannot empty the browser's cache")
        if throttle:
            raise Unsupported("WebKit's driver emulates no slow line")
        if not loaded:
            raise Unsupported("WebKit's driver waits for a page's load")
        if touch or mobile:
            raise Unsupported("WebKit's driver emulates neither a touch screen nor a phone's layout")
        if ratio != int(ratio):
            raise Unsupported(f"WebKitGTK scales by whole numbers only, not {ratio}")
        driver = next((d for d in self._idle if d.ratio == ratio), None)
        if driver:
            self._idle.remove(driver)
        else:
            driver = Driver(self._display, self._bus, self._runtime_dir, int(ratio))
        try:
            created = driver.request("POST", "/session", {"capabilities": {"alwaysMatch": {
                "webkitgtk:browserOptions": {"binary": self._browser, "args": ["--automation"]},
                # Each evaluate() waits as long as it was asked to.
                "timeouts": {"script": 3600 * 1000}}}})
        except BaseException:
            driver.close()
            raise
        page = Page(driver, created["sessionId"])
        self._pages.append(page)
        try:
            page.set_viewport(width, height, ratio)
            page.navigate(self.server.base + path)
        except BaseException:
            self.close_page(page)
            raise
        return page

    def close_page(self, page):
        self._pages.remove(page)
        try:
            page.command("DELETE", "")
        finally:
            self._idle.append(page.driver)
