#!/usr/bin/python3
"""The program's page wherever a link is opened: a phone upright and
turned, tablets, desktops zoomed in and out, a narrow window. On each, in
the engines that can give such a screen:

- the launch draws the splash before the program is in, and the program's
  splash takes over on the same device pixels with not one pixel changed,
  painted in the task that takes the launch's drawing away;
- every window stands wholly on the screen, centred within a device pixel,
  its pictures at the window's scale by the core's rule (blocks when
  enlarged, averages when shrunk: no staff line lost);
- the whole run by taps where the buttons and tabs are drawn (clicks where
  the engine has no touch): the welcome panel, the pager, a locked lesson,
  a visit to the sponsorship page and back to the same place; one tap turns
  one page;
- a phone turned, or a page zoomed, while the program runs: every window
  fitted to the new screen and centred on it.

    tst_web_viewports.py [--engine chromium|firefox|webkit ...] SITE_FOLDER PICTURES_FOLDER

Without --engine, Chromium and Firefox (WebKit's driver sets neither a
phone's viewport nor a fractional ratio). Places are logical pixels of a
window's client area (96 dpi, as the forms lay it out), turned into the
device pixels the window is drawn at.
"""

import argparse
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engines import Unsupported, count_differing, session_class, shown  # noqa: E402
from scaled import dpi_of, px, scaled  # noqa: E402

arguments = argparse.ArgumentParser()
arguments.add_argument("--engine", action="append", choices=("chromium", "firefox", "webkit"))
arguments.add_argument("site")
arguments.add_argument("pictures")
arguments = arguments.parse_args()
HOOKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hooks", "watch.js")

# Logical sizes of the windows' client areas, and the main window's frame.
SPLASH = (394, 294)
PAGE = (393, 294)
MAIN_CLIENT = (633, 427)

# (name, CSS width, height, device pixel ratio, touch, a phone's or
# tablet's layout of the viewport)
SCREENS = [
    ("a phone upright", 390, 844, 3, True, True),
    ("a phone turned", 844, 390, 3, True, True),
    ("a tablet upright", 768, 1024, 2, True, True),
    ("a tablet turned", 1024, 768, 2, True, True),
    ("a desktop zoomed to 200%, touch", 400, 300, 2, True, False),
    ("a desktop zoomed to 150%", 533, 400, 1.5, False, False),
    ("a desktop zoomed to 50%", 1600, 1200, 0.5, False, False),
    ("a narrow window", 390, 600, 1, False, False),
]


class Checks:
    def __init__(self):
        self.passes = self.failures = 0

    def __call__(self, what, ok, detail=""):
        print(f"{'PASS' if ok else 'FAIL'}: {what}", flush=True)
        if not ok and detail:
            print(f"   {detail}", flush=True)
        if ok:
            self.passes += 1
        else:
            self.failures += 1
        return ok


check = Checks()


def picture(name, size=None):
    image = Image.open(os.path.join(arguments.pictures, f"{name}.bmp")).convert("RGB")
    return image.crop((0, 0) + size) if size else image


class Window:
    """A program window on the page: its client canvas's place in device
    pixels and the dpi it is drawn at."""

    def __init__(self, page, form, logical):
        self.page = page
        self.ratio = page.ratio
        box = page.evaluate(f"""(() => {{
            const w = document.querySelector('.korvello-window[data-form="{form}"]');
            const c = w && !w.hidden && w.querySelector('canvas.korvello-client');
            if (!c) return null;
            const r = c.getBoundingClientRect(), o = w.getBoundingClientRect();
            return [r.x, r.y, c.width, c.height, o.x, o.y, o.width, o.height];
        }})()""")
        self.ok = box is not None
        if not self.ok:
            return
        self.device = (round(box[0] * self.ratio), round(box[1] * self.ratio))
        self.size = (box[2], box[3])
        self.outer = tuple(round(v * self.ratio) for v in box[4:])
        self.dpi = dpi_of(box[2], box[3], *logical)

    def css(self, x, y):
        """The CSS point in the middle of the device pixel where logical
        point x, y of the client area is drawn."""
        return ((self.device[0] + px(x, self.dpi) + 0.5) / self.ratio,
                (self.device[1] + px(y, self.dpi) + 0.5) / self.ratio)

    def press(self, x, y, touch):
        """A tap where the engine's driver has touch, else a click."""
        at = self.css(x, y)
        if touch:
            try:
                return self.page.tap(*at)
            except Unsupported:
                pass
        self.page.click(*at)

    def shot(self, x, y, width, height):
        """Device pixels of the screen under the logical rectangle."""
        left, top = self.device[0] + px(x, self.dpi), self.device[1] + px(y, self.dpi)
        whole = self.page.screenshot()
        return whole.crop((left, top, left + px(width, self.dpi), top + px(height, self.dpi)))

    def shows(self, image, x, y):
        """Whether the picture stands at logical x, y at the window's scale,
        exact; else how many device pixels differ."""
        want = scaled(image, px(image.width, self.dpi), px(image.height, self.dpi))
        differing = []

        def same():
            differing.append(count_differing(self.shot(x, y, image.width, image.height), want))
            return differing[-1] == 0
        return self.page.poll(same), f"{differing[-1] if differing else '?'} device pixels differ at {self.dpi} dpi"


def icon_crisp(page, window):
    """Whether the title bar's icon (16x16 at 5,4 of the frame, at the
    window's scale) is drawn by whole pixels: every device pixel of its box
    one of the icon's own colours or the title bar's. A smoothed icon mixes
    them."""
    size = 32 if px(16, window.dpi) >= 32 else 16
    icon = Image.open(os.path.join(arguments.site, "icons", f"MainWindowIcon-{size}.png")).convert("RGBA")
    allowed = {p[:3] for p in icon.getdata() if p[3] == 255}
    x, y = window.outer[:2]
    whole = page.screenshot()
    allowed.add(whole.getpixel((x + px(22, window.dpi), y + px(12, window.dpi))))
    box = whole.crop((x + px(5, window.dpi), y + px(4, window.dpi), x + px(21, window.dpi), y + px(20, window.dpi)))
    mixed = {p for p in box.getdata()} - allowed
    return not mixed, f"{len(mixed)} colours of neither, at {window.dpi} dpi"


def hand_at_device_edge(page, window):
    """The pointer's shape nine tenths into the device pixel before the
    banner's first column (498 of the client area), and a tenth into that
    column: a point belongs to the device pixel it lies in, whatever the
    ratio's fraction."""
    edge = window.device[0] + px(498, window.dpi)
    y = (window.device[1] + px(372, window.dpi) + 0.5) / window.ratio
    shapes = []
    for device_x in (edge - 0.1, edge + 0.1):
        page.move(device_x / window.ratio, y)
        page.next_frame()
        shapes.append(page.evaluate("getComputedStyle(document.querySelector("
                                    "'.korvello-window[data-form=\"Form1\"] canvas.korvello-client')).cursor"))
    return shapes == ["auto", "pointer"], f"{shapes} at device x {edge}, ratio {window.ratio}"


def on_screen(page, outer):
    """Whether a window's outer rectangle (device pixels) lies wholly on the
    viewport, and its centring's error in device pixels."""
    width = round(page.evaluate("document.getElementById('korvello-desktop').getBoundingClientRect().width")
                  * page.ratio)
    height = round(page.evaluate("document.getElementById('korvello-desktop').getBoundingClientRect().height")
                   * page.ratio)
    x, y, w, h = outer
    inside = x >= 0 and y >= 0 and x + w <= width and y + h <= height
    off = max(abs(x - (width - w) / 2), abs(y - (height - h) / 2))
    return inside and off <= 1, f"{w}x{h} at {x},{y} on {width}x{height}"


# Logical places in the main window's client area (tst_web_page.py).
PAGE_ORIGIN = (10, 34)
PATTERNS = {1: (144, 104), 3: (80, 80)}
FORWARD, ENTER, BANNER = (582, 330), (554, 322), (556, 372)


def page_tab(index):
    return (623, 24 + (index * 329 // 6 + (index + 1) * 329 // 6) // 2)


def lesson_tab(index):
    return ((index * 633 // 5 + (index + 1) * 633 // 5) // 2, 10)


def pattern_shown(main, number):
    dx, dy = PATTERNS[number]
    return main.shows(picture(f"Pattern{number}Notation"), PAGE_ORIGIN[0] + dx, PAGE_ORIGIN[1] + dy)


def handed_over(session, name, width, height, ratio, touch, mobile):
    """The launch's splash against the program's, on this screen: the
    program held back (its code stalled) while the launch shows."""
    session.server.fault("/korvello.wasm", "stall")
    try:
        page = session.open("index.html", width, height, ratio=ratio, touch=touch, mobile=mobile)
    except Unsupported as why:
        if not (touch or mobile):
            raise
        # The screen's size and ratio alone, its taps as real touches where
        # the driver has them.
        print(f"NOTE: {name}: {why}; the viewport without the phone's layout")
        page = session.open("index.html", width, height, ratio=ratio)
    page.ratio = ratio
    drawn = page.wait_until("document.documentElement.dataset.korvelloLaunch === 'drawn'", 20)
    if not check(f"{name}: the launch draws the splash before the program is in", drawn):
        session.server.clear()
        return page
    page.next_frame()
    launch = page.screenshot()
    session.server.clear()
    started = page.wait_for_readiness("started", 30)
    check(f"{name}: the program's splash painted as the launch's drawing went",
          started and page.evaluate("window.korvelloLaunch.handedOver") is True)
    page.next_frame()
    program = page.screenshot()
    splash = Window(page, "Form2", SPLASH)
    if not check(f"{name}: the program's splash shown", splash.ok):
        return page
    check(f"{name}: the splash wholly on the screen, centred", *on_screen(page, splash.outer))
    check(f"{name}: the launch and the program's splash the same device pixels",
          count_differing(launch, program) == 0, f"{count_differing(launch, program)} differ")
    check(f"{name}: the splash's picture at {splash.dpi} dpi by the core's rule",
          *splash.shows(picture("SplashPicture", SPLASH), 0, 0))
    return page


def run_through(page, name, touch):
    """The main window and the sponsorship page, by taps or clicks."""
    if not check(f"{name}: the main window appears", page.wait_until(shown("Form1"), 15)):
        return
    main = Window(page, "Form1", MAIN_CLIENT)
    check(f"{name}: the main window wholly on the screen, centred", *on_screen(page, main.outer))
    if main.dpi >= 96:
        check(f"{name}: the title bar's icon drawn by whole pixels", *icon_crisp(page, main))
    if page.engine == "chromium" and main.ratio != int(main.ratio) and not touch:
        # Only Chromium's driver moves the pointer by fractions of a pixel.
        check(f"{name}: the hand from the banner's first device pixel, not a fraction before it",
              *hand_at_device_edge(page, main))
    main.press(*ENTER, touch)
    check(f"{name}: \"Enter the Lessons!\" uncovers the lesson tabs",
          page.poll(lambda: len(set(main.shot(10, 3, 600, 15).getdata())) > 1))
    main.press(*FORWARD, touch)
    check(f"{name}: one press of \">>\" turns one page, to the 1st pattern", *pattern_shown(main, 1))
    main.press(*page_tab(3), touch)
    check(f"{name}: page tab 3: the 3rd pattern", *pattern_shown(main, 3))
    main.press(*lesson_tab(2), touch)
    check(f"{name}: lesson tab 3: its notice", page.poll(
        lambda: any(sum(p) < 300 for p in main.shot(136, 176, 353, 25).getdata())))
    main.press(*lesson_tab(0), touch)
    check(f"{name}: lesson tab 1: the pager where it was left", *pattern_shown(main, 3))
    before = main.outer
    main.press(*BANNER, touch)
    if not check(f"{name}: the banner opens the sponsorship page", page.wait_until(shown("Form3"), 10)):
        return
    sponsor = Window(page, "Form3", PAGE)
    check(f"{name}: the sponsorship page wholly on the screen, centred", *on_screen(page, sponsor.outer))
    sponsor.press(344, 248, touch)  # "OK"
    check(f"{name}: \"OK\" brings the main window back where it was",
          page.wait_until(f"!{shown('Form3')} && {shown('Form1')}", 10) and Window(page, "Form1", MAIN_CLIENT).outer
          == before)


def turned(page, name, width, height, ratio):
    """The screen changes under the running main window."""
    try:
        page.set_viewport(width, height, ratio)
    except Unsupported as why:
        print(f"SKIP: {name}: {why}")
        return
    page.ratio = ratio
    page.next_frame()
    main = Window(page, "Form1", MAIN_CLIENT)
    check(f"{name}: the main window fitted to the new screen and centred on it",
          page.poll(lambda: Window(page, "Form1", MAIN_CLIENT).ok
                    and on_screen(page, Window(page, "Form1", MAIN_CLIENT).outer)[0]),
          on_screen(page, main.outer)[1] if main.ok else "not shown")
    main = Window(page, "Form1", MAIN_CLIENT)
    if page.on_device_pixels():
        check(f"{name}: the pattern still drawn at the new scale", *pattern_shown(main, 3))
    else:
        print(f"SKIP: {name}: the pattern's pixels ({page.engine} emulates the new ratio, and so puts canvases on"
              " whole CSS pixels)")


def run(engine):
    with session_class(engine)(arguments.site) as session:
        session.server.inject(HOOKS)
        for name, width, height, ratio, touch, mobile in SCREENS:
            label = f"{engine}, {name}"
            try:
                page = handed_over(session, label, width, height, ratio, touch, mobile)
            except Unsupported as why:
                session.server.clear()
                print(f"SKIP: {label}: {why}")
                continue
            run_through(page, label, touch)
            if name == "a phone upright":
                turned(page, f"{engine}, the phone turned while it runs", 844, 390, 3)
            if name == "a desktop zoomed to 150%":
                turned(page, f"{engine}, zoomed on to 200% while it runs", 400, 300, 2)
            problems = page.evaluate("window.korvelloProblems")
            check(f"{label}: no uncaught error, rejection or refusal", problems == [], f"{problems}")
            session.close_page(page)


for engine in arguments.engine or ["chromium", "firefox"]:
    run(engine)
print(f"Viewport checks: {check.passes} passing, {check.failures} failing")
sys.exit(1 if check.failures else 0)
