#!/usr/bin/python3
"""The browser build's figures against its floor, a bare page that fetches
the same splash BMP, has the browser decode it and draws it (bare.html),
and against a second floor that decodes it with the core's decoder alone in
WebAssembly on the page's thread, as the program does (wasm-floor.html).

    measure.py SITE_FOLDER BARE_FOLDER WASM_FLOOR_FOLDER RUNS TURNS

Each of RUNS turns starts a fresh Chromium (empty profile) and has it show
a page once, so that its own start-up (its processes, fonts and caches
made on a first page) is over before anything is measured; then it opens
each page in a tab of its own, the two floors and korvello in turns, the
order turning round by one every turn, each fetching every file anew as on
a first visit. A page measures
- navigation to the splash's first paint: performance.now() when the page
  signals the splash painted (document.documentElement.dataset.korvello),
  every page giving the signal right after drawing it;
- the renderer's private memory (Private_Clean + Private_Dirty of its
  process) one second after that signal, while the splash shows;
- the bytes the page fetched before the signal, each file as gzip -9
  gives it (the test server sends files as they are).
The last turn goes on with korvello: the hand-over, "Enter the Lessons!",
TURNS page turns by real clicks on ">>" and "<<" in turns, each timed as the
renderer's script time (Performance.getMetrics' ScriptDuration) from
before the press to after the release, a visit to the sponsorship page and
back, and then the bytes of everything fetched. Prints table rows in
bench/run's format on stdout, each turn's figures on stderr.
"""

import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time
from urllib.parse import urlparse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from chromium import Session, shown  # noqa: E402

site, bare, wasm_floor = sys.argv[1], sys.argv[2], sys.argv[3]
runs, turns = int(sys.argv[4]), int(sys.argv[5])

STARTED = """new Promise(done => {
    const check = () => document.documentElement.dataset.korvello === "started"
        ? done(performance.now()) : setTimeout(check, 0);
    check();
})"""
# The page's first signal, timed as it is set rather than when a poll sees it.
SIGNAL_TIME = """
new MutationObserver(() => {
    if (document.documentElement && document.documentElement.dataset.korvello === "started"
        && window.korvelloStarted === undefined) window.korvelloStarted = performance.now();
}).observe(document, {subtree: true, attributes: true, childList: true});
"""
FETCHED = """[performance.getEntriesByType("navigation")[0], ...performance.getEntriesByType("resource")]
    .map(entry => [entry.name, entry.responseEnd])"""


def gzipped_size(folder, url):
    path = urlparse(url).path.lstrip("/") or "index.html"
    try:
        with open(os.path.join(folder, path), "rb") as f:
            return len(gzip.compress(f.read(), 9, mtime=0))
    except OSError:  # favicon.ico: asked for by the browser, not served
        return 0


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


def start(session, root, name, last=False):
    """One page in a tab of its own, every file fetched anew; the figures of
    its start."""
    page = session.open(f"{name}/index.html", before_load=SIGNAL_TIME, cached=False)
    page.evaluate(STARTED)
    painted = page.evaluate("window.korvelloStarted")
    # The memory while the splash shows, a second after its paint.
    time.sleep(1)
    memory = private_kb(renderer_pid(session, page))
    fetched = page.evaluate(FETCHED)
    before = sum(gzipped_size(root, url) for url, end in fetched if end <= painted)
    for url, end in fetched:
        print(f"   {urlparse(url).path}: {end:.1f} ms, {gzipped_size(root, url)} bytes gzipped", file=sys.stderr)
    figures = {"paint": painted, "memory": memory, "bytes": before}
    if last:
        figures.update(use(page, root))
    session.close_page(page)
    return figures


def warm_up(session):
    """The browser's first page, shown and closed unmeasured."""
    page = session.open("floor/index.html", cached=False)
    page.evaluate(STARTED)
    session.close_page(page)


def use(page, folder):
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
    return {"turn": statistics.median(times), "all": sum(gzipped_size(folder, url) for url, _ in fetched)}


def row(measure, korvello, floor, compared, goal, met):
    print(f"| {measure:<40} | {korvello:>12} | {floor:>10} | {compared:>12} | {goal:<14} | {met:<6} |", flush=True)


# One folder the server serves every page from.
root = tempfile.mkdtemp(prefix="korvello-bench-")
os.symlink(os.path.abspath(site), os.path.join(root, "korvello"))
os.symlink(os.path.abspath(bare), os.path.join(root, "floor"))
os.symlink(os.path.abspath(wasm_floor), os.path.join(root, "wasm-floor"))
floors, wasm_floors, korvellos = [], [], []
try:
    for run in range(1, runs + 1):
        with Session(root) as session:
            warm_up(session)
            order = [("floor", floors), ("wasm-floor", wasm_floors), ("korvello", korvellos)]
            for name, into in order[run % 3:] + order[:run % 3]:
                into.append(start(session, root, name, last=name == "korvello" and run == runs))
        print(f"run {run}: floor {floors[-1]}, wasm floor {wasm_floors[-1]}, korvello {korvellos[-1]}",
              file=sys.stderr, flush=True)
finally:
    shutil.rmtree(root)

ratio = statistics.median(k["paint"] / f["paint"] for k, f in zip(korvellos, floors))
paint_k = statistics.median(k["paint"] for k in korvellos)
paint_f = statistics.median(f["paint"] for f in floors)
row("Browser: navigation to splash painted", f"{paint_k:.1f} ms", f"{paint_f:.1f} ms", f"{ratio:.2f}x",
    "<= 1.20x", "met" if ratio <= 1.2 else "MISSED")
ratio_w = statistics.median(k["paint"] / w["paint"] for k, w in zip(korvellos, wasm_floors))
paint_w = statistics.median(w["paint"] for w in wasm_floors)
row("  against the decoder in WebAssembly", f"{paint_k:.1f} ms", f"{paint_w:.1f} ms", f"{ratio_w:.2f}x", "", "")
bytes_k = statistics.median(k["bytes"] for k in korvellos)
bytes_f = statistics.median(f["bytes"] for f in floors)
row("Browser: fetched before it, gzipped", f"{bytes_k / 1024:.0f} KB", f"{bytes_f / 1024:.0f} KB",
    f"{bytes_k / bytes_f:.1f}x", "", "")
last = korvellos[-1]
row("Browser: fetched in all, gzipped", f"{last['all'] / 1024:.0f} KB", "", "", "", "")
memory_k = statistics.median(k["memory"] for k in korvellos)
memory_f = statistics.median(f["memory"] for f in floors)
row("Browser: renderer memory, splash shown", f"{memory_k / 1024:.1f} MB", f"{memory_f / 1024:.1f} MB",
    f"{(memory_k - memory_f) / 1024:+.1f} MB", "", "")
row("Browser: page turn, script", f"{last['turn']:.3f} ms", "", "", "< 1 ms", "met" if last["turn"] < 1 else "MISSED")
