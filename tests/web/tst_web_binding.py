#!/usr/bin/python3
"""The browser binding checked inside the page, in headless Chromium: the
behaviour tables through the browser's driver and every label's lines
against the desktop's (tst_web_binding.cpp). Serves the browser build's
folder, so that the checks' page reaches the site's fonts and pictures,
opens the page at an 800x600 viewport, waits for it to say the checks are
done, and prints what they printed. Fails unless both closing lines say
"0 failed".

    tst_web_binding.py BUILD_WEB_FOLDER
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Session  # noqa: E402

# Seconds the checks may take on a busy two-core machine.
CHECKS_TIMEOUT = 60
SUMMARIES = 2  # the behaviour tables, the labels' lines

with Session(sys.argv[1]) as session:
    page = session.open("tests/web/tst_web_binding.html")
    ended = page.wait_until("document.documentElement.dataset.checks !== undefined", CHECKS_TIMEOUT)
    state = page.evaluate("document.documentElement.dataset.checks")
    output = page.evaluate("document.getElementById('results').textContent")

print(output, end="")
summaries = re.findall(r"^(\d+) passed, (\d+) failed$", output, re.MULTILINE)
if not ended or state != "done":
    print(f"FAIL: the checks did not end ({state or 'no answer'})")
    sys.exit(1)
if len(summaries) != SUMMARIES:
    print(f"FAIL: {len(summaries)} closing lines, {SUMMARIES} wanted")
    sys.exit(1)
sys.exit(0 if all(failed == "0" for _, failed in summaries) else 1)
