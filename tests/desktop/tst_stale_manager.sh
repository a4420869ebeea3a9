#!/usr/bin/env bash
# A window manager that crashed leaves _NET_SUPPORTING_WM_CHECK on the root
# window. The main window asks a running manager for its frame before it is
# first shown; with the manager gone nobody would answer, and the program
# would wait for nothing at the hand-over. The requests to the root window
# are watched with xev: one with openbox running, none after openbox died.
set -uo pipefail
korvello=$1
. "$(dirname "$0")/../checks.sh"
# shellcheck source=session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source=windows.sh
. "$(dirname "$0")/windows.sh"
watched=$(mktemp) held=$(mktemp)
trap 'kill $xev $holder 2>/dev/null; session_stop; rm -f "$watched" "$held"' EXIT
export QT_QPA_PLATFORM=xcb
xev="" holder=""

# Waits until the xev writing to the log has selected the root window's
# events: it reports a property set on the root window.
listening() {
    for _ in $(seq 600); do
        xprop -root -f KORVELLO_TEST 8s -set KORVELLO_TEST ready
        grep -q KORVELLO_TEST "$1" && return 0
        sleep 0.05
    done
    return 1
}

# The frame requests the program sends while it runs to its main window.
requests() {
    : >"$watched"
    xev -root -event substructure -event property >"$watched" 2>&1 &
    xev=$!
    listening "$watched" || return 1
    "$korvello" 2>/dev/null &
    local pid=$!
    visible_window "Korvello DEMO" >/dev/null
    kill "$pid" "$xev"
    wait "$pid" "$xev" 2>/dev/null
    grep -c _NET_REQUEST_FRAME_EXTENTS "$watched"
}

session_start openbox || exit 1
check "a running manager is asked for the frame once" equals "$(requests)" 1
# A client of its own keeps the X server from resetting when openbox goes.
xev -root -event property >"$held" 2>&1 &
holder=$!
listening "$held"
# The newest process the session started is its manager.
kill -KILL "${session_pids%% *}"
check "the crashed manager's check is still on the root window" \
    bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
check "a crashed manager is not asked" equals "$(requests)" 0
kill $holder
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
