#!/usr/bin/env bash
# Wherever no window can be shown, the program says so in one line and ends
# with status 1: never Qt's lines about plugins, never an abort.
set -uo pipefail
korvello=$1
. "$(dirname "$0")/../checks.sh"
output=$(mktemp)
runtime=$(mktemp -d)
trap 'rm -rf "$output" "$runtime"' EXIT
no_display="korvello: no display to show windows on; start it on a desktop, or without one as \`xvfb-run -a korvello\`."

says() { # the line, then the environment the program starts in
    local line=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" "$korvello" >"$output" 2>&1
    equals "$?" 1 && equals "$(cat "$output")" "$line"
}
# A display number no server listens on: the runtime folder is private, and
# X servers keep their sockets elsewhere.
nobody=":$(( 5000 + $$ % 1000 ))"

check "no display at all" says "$no_display"
check "xcb asked for, no DISPLAY" says "$no_display" QT_QPA_PLATFORM=xcb
check "a DISPLAY that names no server" says "$no_display" DISPLAY="$nobody"
check "xcb asked for, a DISPLAY that names no server" says "$no_display" QT_QPA_PLATFORM=xcb DISPLAY="$nobody"
check "a WAYLAND_DISPLAY with no compositor" says "$no_display" WAYLAND_DISPLAY=wayland-9
check "wayland asked for, no compositor" says "$no_display" QT_QPA_PLATFORM=wayland
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
