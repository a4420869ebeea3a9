#!/usr/bin/python3
"""The browser build's figures against its floor, a bare page that reads the
same splash picture the way korvello's page does, has the browser decode it
and draws it (bare.html), both served as a host should serve them
(tests/web/server.py: the precompressed copies, the site's headers).

    measure.py SITE_FOLDER BARE_FOLDER RUNS TURNS

Each of RUNS turns starts a fresh Chromium (empty profile) and has it show
a page once, so that its own start-up (its processes, fonts and caches
made on a first page) is over before anything is measured; then it opens
each page in a tab of its own PAIRS times, the floor and korvello in turns,
the order turning round every time, each fetching every file anew as on a
first visit. A page measures
- navigation to the splash's first paint: the page's first contentful
  paint, which is the splash's (the page draws nothing before it; each
  page signals its drawing, document.documentElement.dataset.korvelloLaunch,
  korvello's launch and the floor alike), and for korvello the program's
  own paint of it beside (dataset.korvello);
- the renderer's private memory (Private_Clean + Private_Dirty of its
  process) one second after that, while the splash shows;
- the bytes fetched before the first paint, as they came over the line
  (Resource Timing's transfer sizes: compressed where the server sent a
  compressed copy, headers included, nothing for what the cache had).
The last turn goes on with korvello: the hand-over, "Enter the Lessons!",
TURNS page turns by real clicks on ">>" and "<<" in turns, each timed as the
renderer's script time (Performance.getMetrics' ScriptDuration) from
before the press to after the release, a visit to the sponsorship page and
back, and then the bytes of everything fetched.
Then one load on a slow line (400 ms, 400 kbit/s, as DevTools emulates it):
its timeline, from navigation: the first contentful paint, the launch's
splash, the program's splash, the main window shown, the main window's
files all in, and the sponsorship page's picture in.
Prints table rows in bench/run's format on stdout, each turn's figures on
stderr.
"""

import os
import shutil
import statistics
import sys
import tempfile
import time
from urllib.parse import urlparse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from chromium import Session, shown  # noqa: E402

site, bare = sys.argv[1], sys.argv[2]
runs, turns = int(sys.argv[3]), int(sys.argv[4])
# Pages of each kind a browser opens: with the default seven browsers, 21
# loads of each.
PAIRS = 3

# Each signal's time, taken as it is set rather than when a poll sees it.
SIGNAL_TIMES = """
window.korvelloSignals = {};
new MutationObserver(() => {
    const data = document.documentElement && document.documentElement.dataset;
    const times = window.korvelloSignals;
    if (data && data.korvelloLaunch === "drawn" && !("drawn" in times)) times.drawn = performance.now();
    if (data && data.korvello === "started" && !("started" in times)) times.started = performance.now();
    const main = document.querySelector('.korvello-window[data-form="Form1"]');
    if (!("main" in times) && main && !main.hidden && main.getClientRects().length > 0) times.main = performance.now();
}).observe(document, {subtree: true, attributes: true, childList: true});
"""
PAINTED = """new Promise(done => {
    const check = () => window.korvelloSignals.drawn !== undefined
        && performance.getEntriesByName("first-contentful-paint").length > 0
        ? done(performance.getEntriesByName("first-contentful-paint")[0].startTime) : setTimeout(check, 0);
    check();
})"""
FETCHED = """[performance.getEntriesByType("navigation")[0], ...performance.getEntriesByType("resource")]
    .map(entry => [entry.name, entry.responseEnd, entry.transferSize])"""
FORGET = """Promise.all([
    navigator.serviceWorker.getRegistrations().then(all => Promise.all(all.map(r => r.unregister()))),
    caches.keys().then(names => Promise.all(names.map(n => caches.delete(n))))])"""
# The files the main window shows (read once the splash shows), and the one
# read last.
MAIN_FILES = ("/fonts/", "/icons/MainWindowIcon-16.png", "/icons/MainWindowIcon-32.png", "BannerStripPicture",
              "SponsorBannerPicture", "Pattern")
LAST_FILE = "SponsorPagePicture"


def renderer_pid(session, page):
    """The renderer process that runs the page: the one whose processor
    time grows while the page keeps its script busy for 300 ms."""
    def cpu():
        info = session.connection.call("SystemInfo.getProcessInfo")["processInfo"]
        return {p["id"]: p["cpuTime"] for p in info if p["type"] == "renderer"}
    before = cpu()
    page.evaluate("(() => { const end = performance.now() + 300; while (performance.now() < end); })()")
    after = cpu()
    return max(after, key=lambda pid: after[pid] - before.get(pid, 0))


def private_kb(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        fields = dict(line.split(":", 1) for line in f if line.rstrip().endswith(" kB"))
    return sum(int(fields[name].split()[0]) for name in ("Private_Clean", "Private_Dirty"))


def start(session, name, last=False):
    """One page in a tab of its own, every file fetched anew; the figures of
    its start."""
    page = session.open(f"{name}/index.html", before_load=SIGNAL_TIMES, cached=False)
    painted = page.evaluate(PAINTED)
    signals = page.evaluate("window.korvelloSignals")
    if name == "korvello":
        page.wait_for_readiness("started")
        signals = page.evaluate("window.korvelloSignals")
    # The memory while the splash shows, a second after its draw.
    time.sleep(1)
    memory = private_kb(renderer_pid(session, page))
    fetched = page.evaluate(FETCHED)
    before = sum(size for _, end, size in fetched if end <= painted)
    for url, end, size in fetched:
        print(f"   {urlparse(url).path}: {end:.1f} ms, {size} bytes", file=sys.stderr)
    figures = {"painted": painted, "drawn": signals["drawn"], "started": signals.get("started"), "memory": memory,
               "bytes": before}
    if last:
        figures.update(use(page))
    # The next load is a first visit too: what this one kept for offline use
    # goes.
    page.evaluate(FORGET)
    session.close_page(page)
    return figures


def warm_up(session):
    """The browser's first page, shown and closed unmeasured."""
    page = session.open("floor/index.html", before_load=SIGNAL_TIMES, cached=False)
    page.evaluate(PAINTED)
    session.close_page(page)


def use(page):
    """Page turns, a visit, and everything fetched by then."""
    page.wait_until(shown("Form1"), 15)
    x, y = page.window_rect("Form1")[:2]
    page.click(x + 554, y + 322)  # "Enter the Lessons!"
    page.next_frame()
    page.call("Performance.enable")

    def script_seconds():
        metrics = page.call("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "ScriptDuration")
    times = []
    for turn in range(turns):
        before = script_seconds()
        page.click(x + (582 if turn % 2 == 0 else 30), y + 330)  # ">>", then "<<"
        times.append((script_seconds() - before) * 1000)
        page.next_frame()
    page.click(x + 556, y + 372)  # the sponsorship banner
    page.wait_until(shown("Form3"), 10)
    px, py = page.window_rect("Form3")[:2]
    page.click(px + 344, py + 248)  # "OK"
    page.wait_until(shown("Form1"), 10)
    fetched = page.evaluate(FETCHED)
    return {"turn": statistics.median(times), "all": sum(size for _, _, size in fetched)}


def slow_line(session):
    """One load on a slow line, and its timeline in milliseconds."""
    page = session.open("korvello/index.html", before_load=SIGNAL_TIMES, cached=False, throttle=(400, 400_000))
    page.wait_until(shown("Form1"), 60)
    page.wait_until(f"performance.getEntriesByType('resource').some(e => e.name.includes('{LAST_FILE}'))", 60)
    signals = page.evaluate("window.korvelloSignals")
    first = page.evaluate("(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime")
    fetched = page.evaluate(FETCHED)
    main_in = max(end for url, end, _ in fetched if any(part in url for part in MAIN_FILES))
    last_in = max(end for url, end, _ in fetched if LAST_FILE in url)
    session.close_page(page)
    return {"first": first, "drawn": signals["drawn"], "started": signals["started"], "main": signals["main"],
            "main in": main_in, "last in": last_in}


def row(measure, korvello, floor, compared, goal, met):
    print(f"| {measure:<40} | {korvello:>12} | {floor:>10} | {compared:>12} | {goal:<14} | {met:<6} |", flush=True)


# One folder the server serves every page from.
root = tempfile.mkdtemp(prefix="korvello-bench-")
os.symlink(os.path.abspath(site), os.path.join(root, "korvello"))
os.symlink(os.path.abspath(bare), os.path.join(root, "floor"))
floors, korvellos = [], []
try:
    for run in range(1, runs + 1):
        with Session(root) as session:
            warm_up(session)
            order = [("floor", floors), ("korvello", korvellos)]
            for pair in range(PAIRS):
                for name, into in order[(run + pair) % 2:] + order[:(run + pair) % 2]:
                    into.append(start(session, name, last=name == "korvello" and run == runs and pair == PAIRS - 1))
        print(f"run {run}: floor {floors[-1]}, korvello {korvellos[-1]}", file=sys.stderr, flush=True)
    # A browser of its own: the others have kept the site for offline use.
    with Session(root) as session:
        warm_up(session)
        slow = slow_line(session)
    print(f"slow line: {slow}", file=sys.stderr, flush=True)
finally:
    shutil.rmtree(root)

ratio = statistics.median(k["painted"] / f["painted"] for k, f in zip(korvellos, floors))
painted_k = statistics.median(k["painted"] for k in korvellos)
painted_f = statistics.median(f["painted"] for f in floors)
row("Browser: navigation to splash painted", f"{painted_k:.1f} ms", f"{painted_f:.1f} ms", f"{ratio:.2f}x",
    "<= 1.05x", "met" if ratio <= 1.05 else "MISSED")
# The paint comes with a frame, every few milliseconds: the drawing that
# goes into it, timed to the fraction, beside.
drawn_ratio = statistics.median(k["drawn"] / f["drawn"] for k, f in zip(korvellos, floors))
row("  the drawing it shows", f"{statistics.median(k['drawn'] for k in korvellos):.1f} ms",
    f"{statistics.median(f['drawn'] for f in floors):.1f} ms", f"{drawn_ratio:.2f}x", "", "")
started = statistics.median(k["started"] for k in korvellos)
row("  the program's own paint of it", f"{started:.1f} ms", f"{painted_f:.1f} ms", f"{started / painted_f:.2f}x",
    "", "")
bytes_k = statistics.median(k["bytes"] for k in korvellos)
bytes_f = statistics.median(f["bytes"] for f in floors)
row("Browser: fetched before it, as sent", f"{bytes_k / 1024:.0f} KB", f"{bytes_f / 1024:.0f} KB",
    f"{bytes_k / bytes_f:.2f}x", "", "")
last = korvellos[-1]
row("Browser: fetched in all, as sent", f"{last['all'] / 1024:.0f} KB", "", "", "", "")
memory_k = statistics.median(k["memory"] for k in korvellos)
memory_f = statistics.median(f["memory"] for f in floors)
row("Browser: renderer memory, splash shown", f"{memory_k / 1024:.1f} MB", f"{memory_f / 1024:.1f} MB",
    f"{(memory_k - memory_f) / 1024:+.1f} MB", "", "")
row("Browser: page turn, script", f"{last['turn']:.3f} ms", "", "", "< 1 ms", "met" if last["turn"] < 1 else "MISSED")
row("Slow line: first contentful paint", f"{slow['first'] / 1000:.2f} s", "", "", "<= 1.5 s",
    "met" if slow["first"] <= 1500 else "MISSED")
row("Slow line: the splash drawn", f"{slow['drawn'] / 1000:.2f} s", "", "", "<= 5 s",
    "met" if slow["drawn"] <= 5000 else "MISSED")
row("Slow line: the program's splash", f"{slow['started'] / 1000:.2f} s", "", "", "", "")
usable = max(slow["main"], slow["main in"])
row("Slow line: main window usable", f"{usable / 1000:.2f} s", "", "", "when shown",
    "met" if slow["main in"] <= slow["main"] else "MISSED")
row("Slow line: sponsorship page's picture in", f"{slow['last in'] / 1000:.2f} s", "", "", "", "")
