#!/usr/bin/python3
"""A screen reader's walk through the program over AT-SPI.

It waits out the splash, reads the welcome panel, enters the lessons, turns
the pager's pages with ">>", "<<" and the page tabs, opens a locked lesson and
makes the sponsorship round trip, all by accessible actions, never by mouse
coordinates: what a blind guitarist can do with a screen reader. It checks
each control's role and text on the way.

Run by tst_accessibility.sh, on the session bus where the program runs.
"""

import re
import sys
import time

import pyatspi

failures = []


def check(what, ok, detail=""):
    print(("PASS: " if ok else "FAIL: ") + what + ("" if ok or not detail else f"\n   {detail}"))
    if not ok:
        failures.append(what)
    return ok


def until(find, seconds=3.0):
    """Polls `find` until it gives something true; the program answers
    between its own events, so every change shows a little later."""
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found or time.monotonic() > deadline:
            return found
        time.sleep(0.05)


def showing(accessible):
    try:
        return accessible.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # the object went away with its window
        return False


def walk(accessible):
    """Every shown object below `accessible`, in the order the tree gives
    them, which is the order a screen reader reads them in."""
    for child in accessible:
        if child is not None and showing(child):
            yield child
            yield from walk(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "korvello":
            return app
    return None


def window(name):
    app = application()
    if app is None:
        return None
    for frame in app:
        if frame is not None and frame.name == name and showing(frame):
            return frame
    return None


def shown(root, role, name=None):
    """The shown objects of this role below `root`, optionally by name."""
    return [a for a in walk(root) if a.getRoleName() == role and (name is None or a.name == name)]


def only(root, role, name):
    found = shown(root, role, name)
    return found[0] if len(found) == 1 else None


def texts(root):
    return [a.name for a in shown(root, "label")]


def act(accessible, action):
    actions = accessible.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            return actions.doAction(i)
    raise AssertionError(f"{accessible.getRoleName()} {accessible.name!r} has no action {action}")


def current(tab):
    """Whether the page tab is its list's current tab: Qt 6.4 marks it
    "focused", later versions "selected"."""
    state = tab.getState()
    return state.contains(pyatspi.STATE_SELECTED) or state.contains(pyatspi.STATE_FOCUSED)


def page_title(main):
    """The title of the pager page a reader meets, or None."""
    for name in ("Lesson 1", "1st Pattern", "2nd Pattern", "3rd Pattern", "4th Pattern", "The End"):
        if only(main, "label", name):
            return name
    return None


def main():
    until(application, 10)
    if not check("the program is on the accessibility bus", application() is not None):
        return

    # --- The splash -----------------------------------------------------
    splash = until(lambda: window("Korvello DEMO splash"), 5)
    if check("the splash is a frame named for what it is", splash and splash.getRoleName() == "frame",
             f"frames: {[f.name for f in application()]}"):
        picture = only(splash, "image", "Korvello DEMO splash")
        check("the splash picture is an image that reads its lettering",
              picture and "Jaro Vellinger" in picture.description and "DEMO version 1.0" in picture.description)

    # --- The welcome panel ----------------------------------------------
    main_window = until(lambda: window("Korvello DEMO"), 8)
    if not check("the main window follows the splash as a frame with its caption",
                 main_window and main_window.getRoleName() == "frame"):
        return
    check("the splash has gone", window("Korvello DEMO splash") is None)
    welcome = texts(main_window)
    check("the welcome panel reads from its title down",
          welcome[:1] == ["Welcome!"] and "Consequently a Version 2.0 will be released with 5 more lessons." in welcome
          and welcome.index("For offers or info, write to sponsoring@example.com") > welcome.index("Welcome!"),
          f"read: {welcome}")

    bar = shown(main_window, "status bar")
    if check("one status bar", len(bar) == 1):
        panels = [a.name for a in bar[0] if a is not None]
        check("the status bar reads its product line, time and date",
              len(panels) == 4 and panels[0] == "Electric Korvello v1.0 (DEMO)" and re.search(r"\d", panels[2])
              and re.search(r"\d", panels[3]), f"panels: {panels}")

    strip = only(main_window, "image", "Banner strip: Electric KORVELLO by Jaro Vellinger")
    banner = only(main_window, "image", "Sponsorship banner")
    check("the banner strip and the sponsorship banner are images with their descriptions",
          strip is not None and banner is not None and banner.parent == strip)

    check("the lesson book under the welcome panel is not read", not shown(main_window, "page tab list"))

    # --- Entering the lessons -------------------------------------------
    enter = only(main_window, "push button", "Enter the Lessons!")
    if not check("\"Enter the Lessons!\" is a push button", enter is not None):
        return
    act(enter, "Press")
    check("pressing it uncovers the pager's first page", until(lambda: page_title(main_window) == "Lesson 1"),
          f"page: {page_title(main_window)}")
    check("the welcome panel is gone for the reader", only(main_window, "label", "Welcome!") is None)
    lessons = shown(main_window, "page tab list")
    check("the lesson tabs are page tabs with their captions",
          lessons and [t.name for t in shown(lessons[0], "page tab")] == [f"Lesson {n}" for n in range(1, 6)])
    intro = texts(main_window)
    check("the first page reads from its title down",
          intro.index("Lesson 1") < intro.index("Welcome to our first lesson!") < intro.index("Have Fun!"),
          f"read: {intro}")

    pages = [t for t in shown(main_window, "page tab") if t.name in ("Intro", "1", "2", "3", "4", "End")]
    check("the pager's page tabs are page tabs with their captions",
          [t.name for t in pages] == ["Intro", "1", "2", "3", "4", "End"])
    tab = {t.name: t for t in pages}

    def turn(button):
        found = shown(main_window, "push button", button)
        if len(found) != 1:
            raise AssertionError(f"{len(found)} shown {button!r} buttons")
        act(found[0], "Press")

    # Page by page with ">>": each pattern's title, its picture as the music in words.
    for number, title in ((1, "1st Pattern"), (2, "2nd Pattern"), (3, "3rd Pattern"), (4, "4th Pattern")):
        turn(">>")
        check(f"\">>\" turns to page {number}", until(lambda: page_title(main_window) == title),
              f"page: {page_title(main_window)}")
        music = only(main_window, "image", f"Notation and tablature of the {title[:3]} pattern")
        check(f"page {number}'s picture reads as its music",
              music is not None and "2/4 time" in music.description and "fret" in music.description)
        check(f"page {number}'s tab is the current one", current(tab[str(number)]) and not current(tab["Intro"]))
    turn(">>")
    check("\">>\" turns to the last page", until(lambda: page_title(main_window) == "The End"))
    turn("<<")
    check("\"<<\" turns back", until(lambda: page_title(main_window) == "4th Pattern"))

    # By the page tabs.
    for name, title in (("2", "2nd Pattern"), ("Intro", "Lesson 1"), ("End", "The End")):
        act(tab[name], "Press")
        check(f"selecting page tab {name!r} shows its page", until(lambda: page_title(main_window) == title),
              f"page: {page_title(main_window)}")

    # --- A locked lesson ------------------------------------------------
    lesson = {t.name: t for t in shown(lessons[0], "page tab")}
    act(lesson["Lesson 3"], "Press")
    notice = "This lesson is not available in the DEMO version"
    check("\"Lesson 3\" reads its notice, and only that",
          until(lambda: len(shown(main_window, "label", notice)) == 1 and page_title(main_window) is None),
          f"read: {texts(main_window)}")
    check("\"Lesson 3\" is the current lesson tab", current(lesson["Lesson 3"]) and not current(lesson["Lesson 1"]))
    act(lesson["Lesson 1"], "Press")
    check("back on \"Lesson 1\" the pager is on the page it was left on",
          until(lambda: page_title(main_window) == "The End"))

    # --- The sponsorship page and back ----------------------------------
    actions = banner.queryAction()
    check("the sponsorship banner offers a press and takes the focus",
          "Press" in [actions.getName(i) for i in range(actions.nActions)]
          and banner.getState().contains(pyatspi.STATE_FOCUSABLE))
    act(banner, "Press")
    page = until(lambda: window("Sponsorship page"))
    if check("pressing the sponsorship banner opens the sponsorship page", page is not None):
        check("the main window is hidden meanwhile", window("Korvello DEMO") is None)
        picture = only(page, "image", "Sponsorship page")
        check("the page's picture reads its notice",
              picture is not None and "For SPONSORSHIP details contact sponsoring@example.com" in picture.description)
        ok = only(page, "push button", "OK")
        if check("the page has an \"OK\" push button", ok is not None):
            act(ok, "Press")
            back = until(lambda: window("Korvello DEMO"))
            check("\"OK\" brings the main window back as it was",
                  back is not None and page_title(back) == "The End")
            check("the sponsorship page has gone", until(lambda: window("Sponsorship page") is None))


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # a broken walk is a failure, with its reason
        check("the walk through the program", False, repr(error))
    print(f"accessibility checks: {len(failures)} failing")
    sys.exit(1 if failures else 0)
