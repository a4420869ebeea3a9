#!/usr/bin/python3
"""The program's page as the network and the host treat it, served as the
README tells a host to (precompressed copies, the headers of _headers):

- the strict Content-Security-Policy the site's headers give: the whole run
  goes with not one refusal, in every engine;
- broken files, one at a time (missing, cut, stalled, replaced by another
  file or by bytes of the right length that are not the file): no uncaught
  error or unhandled rejection, the user told once what did not load, and
  everything else goes on; a program that cannot start says so in the page;
- offline after one visit: the offline worker has kept the site, and a
  reload without a server runs the whole program; a file that is not the
  build's keeps the worker from keeping a mix; Chromium finds the site
  installable;
- a slow line (400 ms, 400 kbit/s; Chromium emulates it): the page says it
  is loading, the launch's splash comes before the program, the program's
  own splash takes over, and the main window comes with all its pictures.
  How fast is bench/browser's to measure.

    tst_web_network.py [--engine chromium|firefox|webkit ...] SITE_FOLDER PICTURES_FOLDER
"""

import argparse
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engines import ENGINES, Unsupported, count_differing, session_class, shown  # noqa: E402

arguments = argparse.ArgumentParser()
arguments.add_argument("--engine", action="append", choices=ENGINES)
arguments.add_argument("site")
arguments.add_argument("pictures")
arguments = arguments.parse_args()
HOOKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hooks", "watch.js")
SPLASH = "/pictures/SplashPicture.webp"
# The main window's client area, logical pixels: the banner strip's picture
# shows in the strip's client area at 2,354. Compared: its part at 2,3,
# 480x40, inside the focus mark round the strip's edge and left of the
# sponsorship banner over it.
STRIP_AT = (4, 357)
STRIP_PART = (2, 3, 482, 43)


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


def site_file(path):
    with open(os.path.join(arguments.site, path.lstrip("/")), "rb") as f:
        return f.read()


def forget(session):
    """What a visit left in the browser for the site (the offline worker and
    its cache) gone, so that the next case's files come from the server."""
    page = session.open("fonts/LiberationSans-LICENSE.txt")
    page.evaluate("""Promise.all([
        navigator.serviceWorker.getRegistrations().then(all => Promise.all(all.map(r => r.unregister()))),
        caches.keys().then(names => Promise.all(names.map(n => caches.delete(n))))])""")
    session.close_page(page)


def notice(page):
    """What the page tells the user of files that did not load; None while
    it says nothing."""
    return page.evaluate("(() => { const n = document.getElementById('korvello-notice');"
                         " return n.hidden ? null : n.querySelector('p').textContent; })()")


def problems(page):
    return page.evaluate("window.korvelloProblems")


def strip_shown(page):
    """The banner strip's picture, exact, in the main window."""
    x, y = page.window_rect("Form1")[:2]
    want = picture("BannerStripPicture").crop(STRIP_PART)
    return page.poll(lambda: count_differing(page.screenshot((x + STRIP_AT[0], y + STRIP_AT[1], *want.size)), want)
                     == 0)


# --- The strict policy ----------------------------------------------------------

def strict_policy(session, engine):
    page = session.open("index.html")
    header = page.evaluate("fetch('index.html').then(r => r.headers.get('Content-Security-Policy'))")
    check(f"{engine}: the site's headers give the strict policy", header and "script-src 'self'" in header
          and "style-src 'self'" in header, f"{header}")
    ran = page.wait_for_readiness("started") and page.wait_until(shown("Form1"), 15)
    check(f"{engine}: under it the splash and the main window come", ran)
    check(f"{engine}: under it the main window has its pictures", ran and strip_shown(page))
    check(f"{engine}: not one refusal, uncaught error or rejection", problems(page) == [], f"{problems(page)}")
    session.close_page(page)


# --- Broken files ---------------------------------------------------------------

def garbage(path):
    """Bytes as long as the file, not the file."""
    length = len(site_file(path))
    return bytes((i * 131 + 7) & 0xff for i in range(length))


# (what, path, fault, its size or body, what the user is told, whether the
# program still runs)
BROKEN = [
    ("the splash missing", SPLASH, "missing", None, "pictures", True),
    ("the splash cut short", SPLASH, "cut", 20000, "pictures", True),
    ("the splash another picture's file", SPLASH, "replace", site_file("/pictures/SponsorBannerPicture.webp"),
     "pictures", True),
    ("the splash's length of other bytes", SPLASH, "replace", garbage(SPLASH), "pictures", True),
    ("a notation picture's length of other bytes", "/pictures/Pattern1Notation.webp", "replace",
     garbage("/pictures/Pattern1Notation.webp"), "pictures", True),
    ("a font missing", "/fonts/LiberationSans-Regular.woff2", "missing", None, "fonts", True),
    ("the icon cut short", "/icons/MainWindowIcon-16.png", "cut", 100, "icon", True),
    ("the connection dropped as the fonts come", "/fonts/*", "cut", 0, "fonts", True),
    ("the program's code missing", "/korvello.wasm", "missing", None, "could not start", False),
    ("the program's code cut short", "/korvello.wasm", "cut", 30000, "could not start", False),
    ("the program's code of other bytes", "/korvello.wasm", "replace", garbage("/korvello.wasm"), "could not start",
     False),
    ("the program's script missing", "/korvello.js", "missing", None, "could not start", False),
]


def broken(session, engine, what, path, fault, argument, told, runs):
    name = f"{engine}, {what}"
    if fault == "replace":
        session.server.fault(path, fault, body=argument)
    elif fault == "cut":
        session.server.fault(path, fault, size=argument)
    else:
        session.server.fault(path, fault)
    page = session.open("index.html")
    if runs:
        ran = page.wait_for_readiness("started", 40) and page.wait_until(shown("Form1"), 15)
        check(f"{name}: the run goes on to the main window", ran)
        check(f"{name}: the main window's other pictures come", ran and strip_shown(page))
    said = page.poll(lambda: notice(page) is not None and told in notice(page), 40)
    check(f"{name}: the user is told, once", said and notice(page).count("Reloading the page may help") == 1,
          f"{notice(page)!r}")
    check(f"{name}: no uncaught error or rejection", problems(page) == [], f"{problems(page)}")
    session.close_page(page)
    session.server.clear()


def stalled_splash(session, engine):
    """A splash whose answer stops: the program comes anyway and draws it
    blank once the read gives up."""
    name = f"{engine}, the splash stalling"
    session.server.fault(SPLASH, "stall", size=1000)
    page = session.open("index.html", loaded=False)
    ran = page.wait_for_readiness("started", 60) and page.wait_until(shown("Form1"), 15)
    check(f"{name}: the run goes on to the main window", ran)
    check(f"{name}: the user is told", page.poll(lambda: notice(page) is not None and "pictures" in notice(page), 30),
          f"{notice(page)!r}")
    check(f"{name}: no uncaught error or rejection", problems(page) == [], f"{problems(page)}")
    session.close_page(page)
    session.server.clear()


# --- Offline ----------------------------------------------------------------------

KEPT = """caches.keys().then(names => {
    const ours = names.filter(n => n.startsWith('korvello-'));
    return ours.length === 1 ? caches.open(ours[0]).then(c => c.keys()).then(k => k.length) : 0;
})"""


def offline(session, engine):
    """Without the hooks: the worker keeps the page as the build wrote it,
    and a page with a script put in is not."""
    name = f"{engine}, offline"
    session.server.inject()
    page = session.open("index.html")
    page.wait_for_readiness("started")
    files = sum(1 for _ in walk_site())
    kept = page.poll(lambda: page.evaluate(KEPT) == files, 40)
    if not check(f"{name}: the worker keeps the whole site ({files} files) once everything has come", kept,
                 f"{page.evaluate(KEPT)} kept"):
        session.close_page(page)
        return
    if engine == "chromium":
        errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
        check(f"{name}: the site is installable", errors == [], f"{errors}")
    session.server.offline = True
    page.reload()
    ran = page.wait_for_readiness("started", 30) and page.wait_until(shown("Form1"), 15)
    check(f"{name}: a reload without the server runs the splash and the main window", ran)
    check(f"{name}: with every picture", ran and strip_shown(page))
    check(f"{name}: and tells of nothing missing", notice(page) is None, f"{notice(page)!r}")
    session.server.offline = False
    session.close_page(page)
    forget(session)
    session.server.inject(HOOKS)


def walk_site():
    for folder, _, names in os.walk(arguments.site):
        for file_name in names:
            if file_name not in ("_headers", "sw.js") and not file_name.endswith((".br", ".gz")):
                yield os.path.join(folder, file_name)


def no_mix(session, engine):
    """A file that is not the build's (a half-done upload of another build)
    keeps the worker from keeping anything."""
    name = f"{engine}, a file of another build"
    session.server.inject()
    session.server.fault("/pictures/SponsorPagePicture.webp", "replace", body=garbage(
        "/pictures/SponsorPagePicture.webp"))
    page = session.open("index.html")
    page.wait_for_readiness("started")
    page.wait_until(shown("Form1"), 15)
    settled = page.evaluate("""navigator.serviceWorker.getRegistration().then(r => new Promise(done => {
        const settle = () => done(!r || (!r.installing && !r.waiting && !r.active));
        if (!r || !r.installing) return settle();
        r.installing.addEventListener('statechange', () => r.installing || settle());
        setTimeout(settle, 20000);
    })).then(none => none ? caches.keys() : ['still installing'])""", 30)
    check(f"{name}: the worker keeps no cache", settled is not None and not [n for n in settled
                                                                            if n.startswith("korvello-")],
          f"{settled}")
    session.close_page(page)
    session.server.clear()
    session.server.inject(HOOKS)


# --- A slow line --------------------------------------------------------------------

def slow_line(session, engine):
    name = f"{engine}, a slow line"
    page = session.open("index.html", cached=False, throttle=(400, 400_000))
    loading = page.wait_until("!document.getElementById('korvello-loading').hidden"
                              " && !document.documentElement.dataset.korvelloLaunch", 10)
    check(f"{name}: the page says it is loading before anything else is in", loading)
    launched = page.wait_until("document.documentElement.dataset.korvelloLaunch === 'drawn'", 30)
    check(f"{name}: the launch draws the splash", launched)
    check(f"{name}: before the program starts", launched and page.evaluate(
        "document.documentElement.dataset.korvello") is None)
    ran = page.wait_for_readiness("started", 60) and page.wait_until(shown("Form1"), 30)
    check(f"{name}: the program's splash, then the main window", ran)
    check(f"{name}: the main window with its pictures", ran and strip_shown(page))
    check(f"{name}: nothing told missing, no error", notice(page) is None and problems(page) == [],
          f"{notice(page)!r} {problems(page)}")
    session.close_page(page)


def run(engine):
    with session_class(engine)(arguments.site) as session:
        session.server.inject(HOOKS)
        strict_policy(session, engine)
        forget(session)
        for row in BROKEN:
            broken(session, engine, *row)
            forget(session)
        try:
            stalled_splash(session, engine)
        except Unsupported as why:
            session.server.clear()
            print(f"SKIP: {engine}, the splash stalling: {why}")
        offline(session, engine)
        no_mix(session, engine)
        forget(session)
        try:
            slow_line(session, engine)
        except Unsupported as why:
            print(f"SKIP: {engine}, a slow line: {why}")


for engine in arguments.engine or ENGINES:
    run(engine)
print(f"Network checks: {check.passes} passing, {check.failures} failing")
sys.exit(1 if check.failures else 0)
