#!/usr/bin/env bash
# The real program on a desktop of its own, with one real window manager:
# what only a desktop shows. Frames, taskbar hints, centring by the outer
# frame, the main window's place across visits to the sponsorship page and
# after a user's move, no maximize, and the window manager's close of each
# window. The same table of checks for every manager; where a manager cannot
# do a thing at all, the check says SKIP and why. It waits out the splash's
# real five seconds.
#
#   tst_desktop.sh KORVELLO MANAGER [WIDTHxHEIGHT]
set -uo pipefail
korvello=$1 manager=$2 size=${3:-800x600}
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"
skip() { echo "SKIP: $1 ($2)"; }

# What weston's Xwayland window manager cannot do at all.
cannot_place="" cannot_touch="" cannot_close="" cannot_list=""
if [ "$manager" = weston ]; then
    cannot_list="weston shows no taskbar, and its X window manager writes _NET_WM_STATE with only the states it knows"
    cannot_place="weston's shell places every X window itself, and X coordinates are not screen coordinates there"
    cannot_touch="Xwayland 22.1 under the headless backend has no seat: a synthetic pointer or key ends the server"
    cannot_close="weston's X window manager offers neither _NET_CLOSE_WINDOW nor _NET_FRAME_EXTENTS nor allowed actions"
fi

session_start "$manager" "$size" || { echo "FAIL: the $manager session did not start"; exit 1; }
session_stop_at_exit
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
read -r screen_w screen_h <<<"$(screen_size)"
echo "desktop: $manager on ${screen_w}x${screen_h}"

"$korvello" &
pid=$!

splash=$(visible_window Form2) || { echo "FAIL: the splash window never appeared"; exit 1; }
if [ -z "$cannot_place" ]; then
    check "splash: centred, 394x294" equals "$(client_geometry "$splash")" \
        "$(((screen_w - 394) / 2)) $(((screen_h - 294) / 2)) 394 294"
    check "splash: no frame" equals "$(extents "$splash") $(ancestor_geometry "$splash" | cut -d' ' -f3-)" "0 0 0 0 394 294"
else
    skip "splash: centred and without a frame" "$cannot_place"
fi
if [ -z "$cannot_list" ]; then
    check "splash: no taskbar entry" has_state "$splash" _NET_WM_STATE_SKIP_TASKBAR
else
    skip "splash: no taskbar entry" "$cannot_list"
fi

main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
# The splash stays until the main window stands in its place, then goes.
check "splash gone once the main window shows" wait_gone Form2
check "main: 633x427 client" equals "$(client_geometry "$main" | cut -d' ' -f3-)" "633 427"
[ -n "$cannot_list" ] || check "main: in the taskbar" bash -c "! xprop -id $main _NET_WM_STATE | grep -q SKIP_TASKBAR"
if [ -z "$cannot_place" ]; then
    read -r left _ top _ <<<"$(extents "$main")"
    read -r fx fy fw fh <<<"$(frame_geometry "$main")"
    check "main: a frame with a title bar" test "$top" -gt "$left"
    check "main: outer frame centred" near_place "$fx $fy" "$(((screen_w - fw) / 2)) $(((screen_h - fh) / 2))"
    check "main: offers minimize" allowed "$main" _NET_WM_ACTION_MINIMIZE
    check "main: offers no maximize" bash -c "! xprop -id $main _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
    check "main: offers no resize" bash -c "! xprop -id $main _NET_WM_ALLOWED_ACTIONS | grep -q RESIZE"
else
    skip "main: its frame, centring and allowed actions" "$cannot_place; $cannot_close"
fi

# Three visits to the sponsorship page: the page is centred every time and
# the main window's outer frame comes back exactly where it was.
if [ -z "$cannot_touch" ]; then
    for visit in 1 2 3; do
        before=$(frame_geometry "$main")
        page=$(open_page "$main") || { check "visit $visit: the sponsorship page appears" false; break; }
        check "visit $visit: main window hidden while the page shows" wait_gone "Korvello DEMO"
        read -r px py pw ph <<<"$(client_geometry "$page")"
        check "visit $visit: page centred" near_place "$px $py" "$(((screen_w - 393) / 2)) $(((screen_h - 294) / 2))"
        # The main window is hidden behind it: the page is the program's
        # entry in the taskbar and the window switcher meanwhile.
        check "visit $visit: page 393x294, no frame, a taskbar entry" equals \
            "$pw $ph $(extents "$page") $(has_state "$page" SKIP_ && echo skips)" "393 294 0 0 0 0 "
        main=$(press_ok) || { check "visit $visit: OK brings the main window back" false; break; }
        check "visit $visit: main window's outer frame where it was" equals "$(frame_geometry "$main")" "$before"
    done

    # A move of the main window, then a visit: it comes back where it was
    # put.
    if check "the main window moves when asked" move_by "$main" -30 40; then
        moved=$(frame_geometry "$main")
        page=$(open_page "$main") && main=$(press_ok)
        check "after a move and a visit: where it was put" equals "$(frame_geometry "$main")" "$moved"
    fi
else
    skip "visits to the sponsorship page and a user's move" "$cannot_touch"
fi

# Maximize, asked for through the manager and by a double-click on the
# title bar: the client keeps its size and place.
# Where X coordinates are not the screen's, only the size can be compared.
kept() { if [ -z "$cannot_place" ]; then client_geometry "$1"; else client_geometry "$1" | cut -d' ' -f3-; fi; }
before=$(kept "$main")
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
manager_sync "$main"
# fluxbox and weston maximize it anyway, and the program asks at once to be
# normal again: that is waited for. Weston offers nothing to wait on but the
# maximize itself.
[ "$manager" = weston ] && for _ in $(seq 600); do has_state "$main" MAXIMIZED && break; sleep 0.05; done
for _ in $(seq 600); do ! has_state "$main" MAXIMIZED && [ "$(kept "$main")" = "$before" ] && break; sleep 0.05; done
check "maximize request: size and place unchanged" equals "$(kept "$main")" "$before"
check "maximize request: not maximized" bash -c "! xprop -id $main _NET_WM_STATE | grep -q MAXIMIZED"
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
manager_sync "$main"
if [ -z "$cannot_touch" ]; then
    before=$(client_geometry "$main")
    read -r fx fy fw _ <<<"$(frame_geometry "$main")"
    read -r _ _ top _ <<<"$(extents "$main")"
    xdotool mousemove $((fx + fw / 2 - 60)) $((fy + top / 2)) click --repeat 2 --delay 80 1
    manager_sync "$main"
    check "title bar double-click: size and place unchanged" equals "$(client_geometry "$main")" "$before"
    check "title bar double-click: not maximized" bash -c "! xprop -id $main _NET_WM_STATE | grep -q MAXIMIZED"
    # fluxbox rolls a window up to its title bar on a double-click there.
    if has_state "$main" SHADED; then
        wmctrl -i -r "$main" -b remove,shaded
        manager_sync "$main"
    fi
else
    skip "title bar double-click" "$cannot_touch"
fi

# The manager's close of the page acts as its "OK"; its close of the main
# window ends the run.
if [ -z "$cannot_touch" ] && [ -z "$cannot_close" ]; then
    before=$(frame_geometry "$main")
    if page=$(open_page "$main"); then
        wmctrl -i -c "$page"
        check "the manager's close of the page: the page goes" wait_gone "Sponsorship page - Korvello DEMO"
        main=$(visible_window "Korvello DEMO") || main=0
        check "the manager's close of the page: the main window comes back where it was" \
            equals "$(frame_geometry "$main")" "$before"
    else
        check "the sponsorship page appears for the manager's close" false
    fi
else
    skip "the manager's close of the page" "${cannot_touch:-$cannot_close}"
fi
if [ -z "$cannot_close" ]; then
    wmctrl -i -c "$main"
    wait_exit "$pid"
    check "the manager's close of the main window ends the run with exit 0" equals "$status" 0
    [ "$status" = running ] || pid=""
else
    skip "the manager's close of the main window" "$cannot_close"
fi

echo "desktop checks on $manager: $passes passing, $failures failing"
[ "$failures" = 0 ]
