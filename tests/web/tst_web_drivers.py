#!/usr/bin/python3
"""The engines' drivers and the tests' web server, checked against each
engine on a small site of the test's own, so that a page test's failure is
the program's and not its tools': the viewport and its pixels at ratios 1
and 2, a script injected under a strict Content-Security-Policy from the
site's `_headers`, a precompressed sibling decoded by the browser, the
server's faults as the page's fetch() meets them, real clicks (single,
double), keys and taps as the page's events, the console's errors, a
reload and a change of viewport. What an engine's driver does not do must
raise Unsupported, and is reported as skipped.

    tst_web_drivers.py [--engine chromium|firefox|webkit ...]
"""

import argparse
import gzip
import os
import sys
import tempfile

import brotli

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engines import ENGINES, Unsupported, session_class, wait_for  # noqa: E402

# The fixture site: a page that records its events and a red square, its
# script (the only one the policy lets run besides the injected one), and a
# text file with both precompressed siblings.
PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; background: white; } #red { position: absolute; left: 20px; top: 30px;
width: 10px; height: 10px; background: rgb(255, 0, 0); }</style>
<script>window.inlineRan = true;</script>
<script src="page.js"></script>
</head><body><div id="red"></div></body></html>
"""
SCRIPT = """window.sawHook = window.hooked === true;
window.events = [];
for (const type of ['mousedown', 'keydown', 'touchstart'])
  addEventListener(type, e => events.push(type === 'keydown' ? [type, e.key, e.code, e.shiftKey]
                                          : type === 'touchstart' ? [type] : [type, e.detail, e.clientX, e.clientY]));
"""
HOOK = "window.hooked = true;\n"
TEXT = "The same words, whichever file the server sends. " * 40
HEADERS = "/*\n  Content-Security-Policy: script-src 'self'\n  X-Content-Type-Options: nosniff\n"


class Checks:
    def __init__(self):
        self.failures = self.skips = 0

    def __call__(self, what, ok, detail=""):
        print(f"{'PASS' if ok else 'FAIL'}: {what}" + ("" if ok or not detail else f"\n   {detail}"), flush=True)
        self.failures += not ok

    def unless_unsupported(self, what, run):
        """A check that the engine's driver may not support: `run` returns
        (ok, detail) or raises Unsupported."""
        try:
            self(what, *run())
        except Unsupported as reason:
            print(f"SKIPPED: {what} ({reason})", flush=True)
            self.skips += 1


check = Checks()


def make_site(folder):
    files = {"index.html": PAGE, "page.js": SCRIPT, "words.txt": TEXT, "_headers": HEADERS}
    for name, text in files.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    with open(os.path.join(folder, "words.txt.gz"), "wb") as f:
        f.write(gzip.compress(TEXT.encode(), mtime=0))
    with open(os.path.join(folder, "words.txt.br"), "wb") as f:
        f.write(brotli.compress(TEXT.encode()))


FETCH = """fetch('words.txt', {cache: 'no-store'}).then(r => r.text().then(t => [r.status, t]))
    .catch(e => ['failed', String(e)])"""


def check_server(session, page):
    server = session.server
    check("precompressed: the page reads the words, sent compressed",
          page.evaluate(FETCH) == [200, TEXT] and server.requests[-1].sent < len(TEXT),
          f"sent {server.requests[-1]}")
    faults = [("missing", {}, lambda got: got[0] == 404),
              ("replace", {"body": b"other words"}, lambda got: got == [200, "other words"]),
              # Firefox hands the page a cut compressed answer as whole, only
              # short (a cut uncompressed one fails there too).
              ("cut", {"size": 10}, lambda got: got[0] == "failed" if session.engine != "firefox"
               else got[0] == 200 and len(got[1]) < len(TEXT))]
    for kind, settings, holds in faults:
        server.fault("/words.txt", kind, **settings)
        got = page.evaluate(FETCH)
        server.clear()
        check(f"fault {kind}: fetch() meets it", holds(got), f"got {got}")
    server.fault("/words.*", "stall", size=5)
    page.evaluate(f"window.stalled = undefined, {FETCH}.then(got => window.stalled = got), 1")
    wait_for(lambda: server.requests[-1].path == "/words.txt", "the stalled request")
    check("fault stall: the answer waits", page.evaluate("window.stalled === undefined")
          and server.requests[-1].status is None)
    server.clear()
    got = page.wait_until("window.stalled !== undefined", 10) and page.evaluate("window.stalled")
    check("fault stall cleared: the rest follows", got == [200, TEXT], f"got {got}")
    before = server.fetches("/words.txt")
    server.offline = True
    got = page.evaluate(FETCH)
    server.offline = False
    check("offline: fetch() fails, nothing answered", got[0] == "failed" and server.fetches("/words.txt") == before,
          f"got {got}")


def check_input(session, page):
    def events():
        return page.evaluate("events.splice(0)")
    page.click(25, 35)
    page.click(25, 35)
    got = events()
    check("two clicks at a point: two single presses there", got == [["mousedown", 1, 25, 35]] * 2, f"got {got}")

    def double():
        page.click(25, 35)
        page.click(25, 35, 2)
        got = events()
        return got == [["mousedown", 1, 25, 35], ["mousedown", 2, 25, 35]], f"got {got}"
    check.unless_unsupported("a click and count 2: a double-click's presses", double)
    events()
    page.key("Tab", shift=True)
    page.key("Space")
    got = events()
    # WebKitGTK's key for Shift+Tab is "Unidentified"; its code is right.
    check("Shift+Tab and Space: their keydowns", [e[2:] for e in got] == [["ShiftLeft", True], ["Tab", True],
                                                                        ["Space", False]], f"got {got}")

    def tap():
        page.tap(40, 40)
        got = page.evaluate("events.splice(0).map(e => e[0])")
        return got[:2] == ["touchstart", "mousedown"], f"got {got}"
    check.unless_unsupported("a tap: a touch, then the mouse's press", tap)

    def errors():
        page.evaluate("setTimeout(() => { throw new Error('thrown on purpose') }, 0), 1")
        page.next_frame()
        got = page.console_errors()
        return any("thrown on purpose" in e for e in got), f"got {got}"
    check.unless_unsupported("console_errors: an uncaught error", errors)


def check_engine(engine, folder, hook):
    print(f"--- {engine}", flush=True)
    with session_class(engine)(folder) as session:
        session.server.inject(hook)
        for ratio in (1, 2):
            page = session.open("index.html", 640, 480, ratio=ratio)
            size = page.evaluate("[innerWidth, innerHeight, devicePixelRatio]")
            check(f"ratio {ratio}: a 640x480 viewport", size == [640, 480, ratio], f"got {size}")
            shot = page.screenshot((18, 28, 14, 14))
            red = [p == (255, 0, 0) for p in shot.getdata()]
            inside = shot.crop((2 * ratio, 2 * ratio, 12 * ratio, 12 * ratio)).getdata()
            check(f"ratio {ratio}: the square's device pixels, and none around it",
                  shot.size == (14 * ratio, 14 * ratio) and sum(red) == (10 * ratio) ** 2
                  and all(p == (255, 0, 0) for p in inside), f"{shot.size}, {sum(red)} red")
            if ratio == 1:
                check("injected: the hook ran before the page's script, the inline script kept out",
                      page.evaluate("[window.sawHook, window.inlineRan === undefined]") == [True, True])
                check_server(session, page)
                check_input(session, page)
                loads = session.server.fetches("/index.html")
                page.evaluate("window.marker = 1")
                page.reload()
                check("reload: the page anew", page.evaluate("window.marker === undefined")
                      and session.server.fetches("/index.html") == loads + 1)
                page.set_viewport(500, 300, 1)
                size = page.evaluate("[innerWidth, innerHeight]")
                check("set_viewport: 500x300", size == [500, 300], f"got {size}")
            session.close_page(page)

        def phone():
            page = session.open("index.html", 390, 844, ratio=3, touch=True, mobile=True)
            got = page.evaluate("[innerWidth, devicePixelRatio, matchMedia('(pointer: coarse)').matches]")
            session.close_page(page)
            return got == [390, 3, True], f"got {got}"
        check.unless_unsupported("a phone: 390 wide at 3, a coarse pointer", phone)


arguments = argparse.ArgumentParser()
arguments.add_argument("--engine", action="append", choices=ENGINES)
arguments = arguments.parse_args()
with tempfile.TemporaryDirectory(prefix="korvello-drivers-") as folder:
    site, hook = os.path.join(folder, "site"), os.path.join(folder, "hook.js")
    os.mkdir(site)
    make_site(site)
    with open(hook, "w") as f:
        f.write(HOOK)
    for engine in arguments.engine or ENGINES:
        check_engine(engine, site, hook)
print(f"Driver checks: {check.failures} failing, {check.skips} skipped")
sys.exit(1 if check.failures else 0)
