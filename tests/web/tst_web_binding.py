#!/usr/bin/python3
"""The browser binding checked inside the page, in each engine (headless
Chromium, headless Firefox, WebKitGTK): the behaviour tables through the
browser's driver and every label's lines against the desktop's
(tst_web_binding.cpp). Serves the browser build's folder, so that the
checks' page reaches the site's fonts and pictures, opens the page at an
800x600 viewport, waits for it to say the checks are done, and prints what
they printed. Fails unless both closing lines say "0 failed" in every
engine.

    tst_web_binding.py [--engine chromium|firefox|webkit ...] BUILD_WEB_FOLDER

Without --engine, the three in turn.
"""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engines import ENGINES, session_class  # noqa: E402

# Seconds the checks may take on a busy two-core machine.
CHECKS_TIMEOUT = 60
SUMMARIES = 2  # the behaviour tables, the labels' lines
def run(engine, build):
    """The checks' output and whether they passed."""
    with session_class(engine)(build) as session:
        page = session.open("tests/web/tst_web_binding.html")
        ended = page.wait_until("document.documentElement.dataset.checks !== undefined", CHECKS_TIMEOUT)
        state = page.evaluate("document.documentElement.dataset.checks")
        output = page.evaluate("document.getElementById('results').textContent")
    if not ended or state != "done":
        return output + f"FAIL: the checks did not end ({state or 'no answer'})\n", False
    # Each part opens with its title, a line ending in a colon, and closes
    # with its counts.
    parts = re.findall(r"^(\S.*):$(?:\n.*?)*?^(\d+) passed, (\d+) failed$", output, re.MULTILINE)
    if len(parts) != SUMMARIES:
        return output + f"FAIL: {len(parts)} closing lines, {SUMMARIES} wanted\n", False
    return output, all(failed == "0" for _, _, failed in parts)


arguments = argparse.ArgumentParser()
arguments.add_argument("--engine", action="append", choices=ENGINES)
arguments.add_argument("build")
arguments = arguments.parse_args()
failed = []
for engine in arguments.engine or ENGINES:
    started = time.monotonic()
    output, passed = run(engine, arguments.build)
    print(f"--- {engine}: {time.monotonic() - started:.1f} s\n{output}", end="", flush=True)
    if not passed:
        failed.append(engine)
if failed:
    print(f"FAIL: the binding's checks in {', '.join(failed)}")
sys.exit(1 if failed else 0)
