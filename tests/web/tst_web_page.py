#!/usr/bin/python3
"""The program's page in each engine (headless Chromium, headless Firefox,
WebKitGTK), as a user meets it: at an 800x600 viewport (the screen), the
splash centred and pixel for pixel its picture, handed over after its real
five seconds; the main window centred with its welcome panel; the
sponsorship banner reached by the keyboard alone; the lesson book driven by
clicks where its buttons and tabs are drawn, each page told by its notation
picture on screen, exact; a locked lesson's notice; a visit to the
sponsorship page and back to the same place and page; the tree a screen
reader is given, where the engine gives its driver one (Chromium); the
close box ending the run. A second run at device pixel ratio 2 wants every
picture pixel a 2x2 block.

    tst_web_page.py [--engine chromium|firefox|webkit ...] SITE_FOLDER PICTURES_FOLDER SOURCE_FOLDER

Without --engine, the three in turn. Places are in the main window's client
area, in CSS pixels, as the forms lay them out at 96 dpi; the client area's
origin on the page is its canvas's.
"""

import argparse
import os
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import focused  # noqa: E402
from engines import ENGINES, Unsupported, count_differing, session_class, shown  # noqa: E402
from texts import program_texts  # noqa: E402

arguments = argparse.ArgumentParser()
arguments.add_argument("--engine", action="append", choices=ENGINES)
arguments.add_argument("site")
arguments.add_argument("pictures")
arguments.add_argument("sources")
arguments = arguments.parse_args()
site, pictures = arguments.site, arguments.pictures
texts = program_texts(arguments.sources)
SCREEN = (800, 600)
SPLASH = (394, 294)  # the window shows the picture's top-left 394x294
PAGE = (393, 294)
MAIN_CLIENT = (633, 427)
DARK_RED = (128, 0, 0)
PRODUCT_LINE = "Electric Korvello v1.0 (DEMO)"

# The page's times, in milliseconds from navigation: each readiness state
# and the main window's first showing, seen as they happen. The server puts
# it first in the page's <head>.
TIMES = """
window.korvelloTimes = {};
new MutationObserver(() => {
    const now = performance.now(), times = window.korvelloTimes;
    const state = document.documentElement && document.documentElement.dataset.korvello;
    if (state && !(state in times)) times[state] = now;
    const main = document.querySelector('.korvello-window[data-form="Form1"]');
    if (!('main' in times) && main && !main.hidden && main.getClientRects().length > 0) times.main = now;
}).observe(document, {subtree: true, childList: true, attributes: true});
"""


class Checks:
    def __init__(self):
        self.passes = self.failures = self.skips = 0
        self.engine = None

    def __call__(self, what, ok, detail=""):
        if ok:
            print(f"PASS: {what}", flush=True)
            self.passes += 1
        else:
            print(f"FAIL: {what}", flush=True)
            if detail:
                print(f"   {detail}", flush=True)
            self.failures += 1
        return ok

    def on_tree(self, page, what, holds, detail=lambda tree: ""):
        """A check of the accessibility tree, skipped where the engine's
        driver has none; `holds` and `detail` take the tree."""
        try:
            tree = page.accessibility_tree()
        except Unsupported as reason:
            print(f"SKIPPED: {what} ({reason})", flush=True)
            self.skips += 1
            return
        return self(what, holds(tree), detail(tree))


check = Checks()


def picture(name, size=None):
    image = Image.open(os.path.join(pictures, f"{name}.bmp")).convert("RGB")
    return image.crop((0, 0) + size) if size else image


def exact(page, image, at, ratio=1):
    differing = page.wait_for_pixels(image, at, ratio)
    return differing is None, f"{differing} device pixels differ from the file at {at}"


def is_centred(rect, size, tolerance):
    x, y, w, h = rect
    return (abs(x - (SCREEN[0] - w) / 2) <= tolerance and abs(y - (SCREEN[1] - h) / 2) <= tolerance
            and (w, h) == size)


# --- The main window's client area ----------------------------------------------

class MainWindow:
    """Clicks and pictures at places of Form1's client area."""

    # The page inside the pager's 8-pixel margin and its own 2-pixel border
    # starts at 10,34 (the pager stands 24 pixels down the lesson book); each
    # notation picture at its place there.
    PAGE_ORIGIN = (10, 34)
    PATTERNS = {1: (144, 104), 2: (104, 104), 3: (80, 80), 4: (64, 88)}

    def __init__(self, page):
        self.page = page
        self.origin = page.window_rect("Form1")[:2]

    def at(self, x, y):
        return (self.origin[0] + x, self.origin[1] + y)

    def click(self, x, y, count=1):
        self.page.click(*self.at(x, y), count)

    def shot(self, x, y, w, h):
        return self.page.screenshot((*self.at(x, y), w, h))

    def plain(self, x, y, w, h):
        return len(set(self.shot(x, y, w, h).getdata())) == 1

    def has_ink(self, x, y, w, h):
        return any(sum(p) < 300 for p in self.shot(x, y, w, h).getdata())

    def pattern(self, number, ratio=1):
        dx, dy = self.PATTERNS[number]
        return exact(self.page, picture(f"Pattern{number}Notation"),
                     self.at(self.PAGE_ORIGIN[0] + dx, self.PAGE_ORIGIN[1] + dy), ratio)

    # ">>" and "<<" at the bottom corners of every page; the six page tabs
    # share the 329-pixel strip down the pager's right edge, the five lesson
    # tabs the 633-pixel strip along the book's top, each 20 pixels deep.
    def forward(self):
        self.click(582, 330)

    def back(self):
        self.click(30, 330)

    def page_tab(self, index):
        self.click(623, 24 + (index * 329 // 6 + (index + 1) * 329 // 6) // 2)

    def lesson_tab(self, index):
        self.click((index * 633 // 5 + (index + 1) * 633 // 5) // 2, 10)

    def enter_lessons(self):
        self.click(554, 322)

    def cursor_at(self, x, y):
        """The pointer's shape with the pointer at the client area's x, y."""
        self.page.move(*self.at(x, y))
        self.page.next_frame()
        return self.page.evaluate(
            "getComputedStyle(document.querySelector('.korvello-window[data-form=\"Form1\"] canvas.korvello-client')).cursor")

    def read_over(self, x, y):
        """The words of the shown mirror elements a screen reader finds
        over the client area's point x, y: where a finger exploring the
        screen meets them."""
        return self.page.evaluate(f"""(() => {{
            const px = {self.origin[0] + x}, py = {self.origin[1] + y};
            const mirror = document.querySelector('.korvello-window[data-form="Form1"] .korvello-mirror');
            return [...mirror.querySelectorAll('[data-key]')].filter(e => e.getClientRects().length > 0
                && e.children.length === 0 && (r => r.left <= px && px < r.right && r.top <= py && py < r.bottom)(
                    e.getBoundingClientRect())).map(e => e.getAttribute('aria-label') || e.textContent);
        }})()""")

    def banner(self):
        self.click(556, 372)

    # Under the white welcome panel the lesson tabs' strip is white too.
    def welcome_shown(self):
        return self.plain(10, 3, 600, 15) and self.shot(100, 40, 1, 1).getpixel((0, 0)) == DARK_RED

    def wait(self, condition):
        return self.page.poll(condition)


# --- The accessibility tree ------------------------------------------------------

def within(tree, node, role):
    """Whether node lies in a node of the role."""
    parents = {child: n for n in tree for child in n.children}
    while node.id in parents:
        node = parents[node.id]
        if node.role == role:
            return True
    return False


def named(tree, name, role=None):
    return [n for n in tree if n.name == name and (role is None or n.role == role)]


def has_keyboard(tree, role, name_start):
    node = focused(tree)
    return node is not None and node.role == role and node.name.startswith(name_start)


def lesson_tabs(tree):
    return [n for n in tree if n.role == "tab" and n.name.startswith("Lesson")]


def selected_page_tabs(tree):
    """The places of the pager's selected tabs among its six."""
    lessons = lesson_tabs(tree)
    pages = [n for n in tree if n.role == "tab" and n not in lessons]
    return [i for i, n in enumerate(pages) if n.properties.get("selected")]


def texts_found(tree, text):
    return [n for n in tree if n.role in ("StaticText", "paragraph", "generic", "image", "img") and n.name == text]


# --- The run at ratio 1 ------------------------------------------------------------

def run_at_ratio_1(session):
    page = session.open("index.html", *SCREEN, ratio=1)
    if not check("the page signals the splash painted", page.wait_for_readiness("started")):
        return
    splash = page.window_rect("Form2")
    check("splash: centred, 394x294", splash and is_centred(splash, SPLASH, 0.5), f"at {splash}")
    check("splash: its picture pixel for pixel at 203,153",
          *exact(page, picture("SplashPicture", SPLASH), (203, 153)))
    check("splash: the main window not yet shown", not page.evaluate(shown("Form1")))
    check.on_tree(page, "screen reader: the splash's picture named, once the browser has shown its frame",
                  lambda _: page.poll(lambda: named(page.accessibility_tree(), "Korvello DEMO splash", "image")))
    # Clicks and keys on the splash change nothing.
    page.click(400, 300)
    page.key("Space")

    check("the main window appears", page.wait_until(shown("Form1"), 15))
    times = page.evaluate("window.korvelloTimes")
    handed = times.get("main", 0)
    check(f"hand-over after the splash's five seconds: {handed:.0f} ms from navigation,"
          f" {handed - times.get('started', 0):.0f} ms after the splash's first paint",
          5000 <= handed and handed - times.get("started", 0) <= 6500)
    check("the splash gone once the main window shows", not page.evaluate(shown("Form2")))
    client = page.window_rect("Form1")
    check("main: a 633x427 client area", client and tuple(client[2:]) == MAIN_CLIENT, f"{client}")
    frame = page.frame_rect("Form1")
    check("main: the framed window centred within a pixel", frame and is_centred(frame, tuple(frame[2:]), 1)
          and frame[2] > MAIN_CLIENT[0] and frame[3] > MAIN_CLIENT[1], f"frame {frame}")
    main = MainWindow(page)

    check("the welcome panel over the lesson book", main.wait(main.welcome_shown))
    check("welcome: its text has ink", main.has_ink(64, 88, 513, 25))
    check.on_tree(page, "screen reader: the welcome text", lambda tree: texts_found(tree, texts["kLabel28"]),
                  lambda _: f"no node named {texts['kLabel28']!r}")
    check.on_tree(page, "screen reader: \"Enter the Lessons!\" as a button",
                  lambda tree: named(tree, "Enter the Lessons!", "button"))
    check.on_tree(page, "screen reader: the keyboard on the banner strip",
                  lambda tree: has_keyboard(tree, "image", "Banner strip:"), lambda tree: f"focus on {focused(tree)}")

    # The keyboard alone: the window opens with the focus on the banner
    # strip; one step back reaches the sponsorship banner.
    page.key("Tab", shift=True)
    page.key("Space")
    if check("keyboard: Shift+Tab then Space on the banner opens the sponsorship page",
             page.wait_until(shown("Form3"), 10)):
        leave_page(page)
        check("keyboard visit: back on the welcome panel", main.wait(main.welcome_shown))
        check.on_tree(page, "screen reader: the keyboard back on the sponsorship banner",
                      lambda tree: has_keyboard(tree, "image", "Sponsorship banner"),
                      lambda tree: f"focus on {focused(tree)}")

    # The banner's first column is x 498 of the client area: 496 in the
    # strip, past the strip's 2-pixel sunken edge.
    shapes = [main.cursor_at(x, 372) for x in (496, 498)]
    check("the pointer a hand from the banner's first column, not 2 pixels before it",
          shapes == ["auto", "pointer"], f"{shapes}")

    main.enter_lessons()
    check("Enter the Lessons!: the lesson tabs uncovered", main.wait(lambda: not main.plain(10, 3, 600, 15)))
    check.on_tree(page, "screen reader: the five lesson tabs, \"Lesson 1\" selected",
                  lambda tree: [(n.name, bool(n.properties.get("selected"))) for n in lesson_tabs(tree)]
                  == [(f"Lesson {i}", i == 1) for i in range(1, 6)], lambda tree: f"tabs {lesson_tabs(tree)}")
    check.on_tree(page, "screen reader: the status bar's product line",
                  lambda tree: any(within(tree, n, "status") for n in named(tree, PRODUCT_LINE)),
                  lambda tree: f"nodes {named(tree, PRODUCT_LINE)}")

    main.forward()
    check(">> from the introduction: the 1st pattern", *main.pattern(1))
    check.on_tree(page, "screen reader: after >> the pager's 2nd page tab selected, the 1st no longer",
                  lambda tree: selected_page_tabs(tree) == [1], lambda tree: f"selected {selected_page_tabs(tree)}")
    main.forward()
    check(">> again: the 2nd pattern", *main.pattern(2))
    main.back()
    check("<<: the 1st pattern again", *main.pattern(1))
    main.page_tab(3)
    check("page tab 3: the 3rd pattern", *main.pattern(3))
    main.page_tab(4)
    check("page tab 4: the 4th pattern", *main.pattern(4))
    over = [main.read_over(30, 330), main.read_over(582, 330), main.read_over(556, 372)]
    check("screen reader: \"<<\", \">>\" and the sponsorship banner over where they are drawn, pages later",
          over[:2] == [["<<"], [">>"]] and len(over[2]) == 1 and over[2][0].startswith("Sponsorship banner"),
          f"{over}")

    # A locked lesson: its notice (353x25 at 136,176) alone on its page.
    main.lesson_tab(2)
    check("lesson tab 3: the notice alone on its page", main.wait(
        lambda: main.has_ink(136, 176, 353, 25) and main.plain(10, 34, 590, 140) and main.plain(10, 210, 590, 130)))
    main.lesson_tab(0)
    check("lesson tab 1 again: the pager on the page it was left at", *main.pattern(4))
    # Alt with an arrow is the browser's (Back, Forward): the keys go by the
    # program, the lesson stays. A real Alt+Left would take the test's page
    # away, so the keys are given to the element with the keyboard.
    left_alone = page.evaluate("""['keydown', 'keyup'].map(type => {
        const key = new KeyboardEvent(type, {key: 'ArrowRight', code: 'ArrowRight', altKey: true,
                                             bubbles: true, cancelable: true});
        return (document.activeElement || document.body).dispatchEvent(key);
    })""")
    page.next_frame()
    check("Alt+ArrowRight left to the browser: the lesson not turned", left_alone == [True, True]
          and main.pattern(4)[0], f"not prevented: {left_alone}")
    check.on_tree(page, "screen reader: the keyboard on the tab \"Lesson 1\"",
                  lambda tree: has_keyboard(tree, "tab", "Lesson 1"), lambda tree: f"focus on {focused(tree)}")

    before = page.frame_rect("Form1")
    main.banner()
    if check("the banner opens the sponsorship page", page.wait_until(shown("Form3"), 10)):
        check("the page: the main window hidden", not page.evaluate(shown("Form1")))
        rect = page.window_rect("Form3")
        check("the page: centred, 393x294", rect and is_centred(rect, PAGE, 0.5), f"at {rect}")
        check("the page: its picture, \"OK\" apart", page_picture_shown(page, rect))
        check("the page takes the page's focus, which points a screen reader at \"OK\"", page.wait_until(
            "(() => { const root = document.querySelector('.korvello-window[data-form=\"Form3\"] .korvello-mirror > div');"
            " const pointed = root && document.getElementById(root.getAttribute('aria-activedescendant'));"
            " return document.activeElement === root && !!pointed && pointed.textContent === 'OK'; })()", 5))
        check.on_tree(page, "screen reader: the keyboard on \"OK\"", lambda tree: has_keyboard(tree, "button", "OK"),
                      lambda tree: f"focus on {focused(tree)}")
        leave_page(page)
        check("after the page: the main window where it was", page.frame_rect("Form1") == before,
              f"{page.frame_rect('Form1')}, was {before}")
        check("after the page: the same page of the same lesson", *main.pattern(4))

    # The classic title bar's close box: 16x14 pixels at its right end, 2
    # pixels in from the frame's 3-pixel edge.
    x, y, w, _ = page.frame_rect("Form1")
    close_box = (x + w - 5 - 8, y + 5 + 7)
    # Pressed and let go of off the box, onto the title bar: nothing closes.
    page.drag(close_box, (close_box[0] - 40, close_box[1]))
    page.next_frame()
    after = page.frame_rect("Form1")
    check("the close box pressed and released off it: the window stays, where it was",
          after is not None and tuple(after[:3]) == (x, y, w), f"{after}, was {(x, y, w)}")
    page.click(*close_box)
    check("the close box ends the run", page.wait_for_readiness("ended", 10))
    check("the run ended: no program window shown",
          not any(page.evaluate(shown(form)) for form in ("Form1", "Form2", "Form3")))
    check.on_tree(page, "the run ended: the page offers \"Start again\"",
                  lambda tree: named(tree, "Start again", "button"))
    session.close_page(page)


def leave_page(page):
    rect = page.window_rect("Form3")
    # "OK", the upright button at 328,216, 33x65.
    page.click(rect[0] + 344, rect[1] + 248)
    check("\"OK\": the page gone, the main window back",
          page.wait_until(f"!{shown('Form3')} && {shown('Form1')}", 10))


def page_picture_shown(page, rect):
    """The page's picture on screen, every pixel but the "OK" button's."""
    button = (328, 216, 361, 281)
    want = picture("SponsorPagePicture", PAGE)
    want.paste((0, 0, 0), button)

    def matches():
        shot = page.screenshot((rect[0], rect[1], *PAGE))
        shot.paste((0, 0, 0), button)
        return count_differing(shot, want) == 0
    return page.poll(matches)


# --- The run at ratio 2 ------------------------------------------------------------

def run_at_ratio_2(session):
    page = session.open("index.html", *SCREEN, ratio=2)
    if not check("ratio 2: the page signals the splash painted", page.wait_for_readiness("started")):
        return
    check("ratio 2: the splash, each picture pixel a 2x2 block",
          *exact(page, picture("SplashPicture", SPLASH), (203, 153), ratio=2))
    if check("ratio 2: the main window appears", page.wait_until(shown("Form1"), 15)):
        main = MainWindow(page)
        main.enter_lessons()
        main.forward()
        check("ratio 2: the 1st pattern, each picture pixel a 2x2 block", *main.pattern(1, ratio=2))
    session.close_page(page)


def run(engine):
    """Both runs in one engine; its seconds."""
    started = time.monotonic()
    check.engine = engine
    print(f"--- {engine}", flush=True)
    with tempfile.TemporaryDirectory(prefix="korvello-page-test-") as folder:
        times = os.path.join(folder, "times.js")
        with open(times, "w") as f:
            f.write(TIMES)
        with session_class(engine)(site) as session:
            session.server.inject(times)
            run_at_ratio_1(session)
            run_at_ratio_2(session)
    return time.monotonic() - started


seconds = {engine: run(engine) for engine in arguments.engine or ENGINES}
print("Web page checks: " + ", ".join(f"{engine} {s:.1f} s" for engine, s in seconds.items()))
print(f"Web page checks: {check.passes} passing, {check.failures} failing, {check.skips} skipped")
sys.exit(1 if check.failures else 0)
