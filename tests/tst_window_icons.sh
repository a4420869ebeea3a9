#!/usr/bin/env bash
# What the X server says of each window's icon (_NET_WM_ICON), which taskbars
# and window switchers show: the main window carries its own icon at 16 and
# 32 pixels. The borderless splash and sponsorship page have no icon of their
# own; they carry the program's, the main window's, pixel for pixel, never
# the generic one a window manager (openbox) writes onto a window without
# one. It waits out the splash's real five seconds.
set -uo pipefail
korvello=$1
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# shellcheck source=checks.sh
. "$(dirname "$0")/checks.sh"
# shellcheck source=desktop/session.sh
. "$(dirname "$0")/desktop/session.sh"
# shellcheck source=desktop/windows.sh
. "$(dirname "$0")/desktop/windows.sh"
session_start openbox || { echo "FAIL: the desktop session did not start"; exit 1; }
pid=""
trap 'kill $pid 2>/dev/null; session_stop' EXIT
trap 'exit 1' TERM INT
icon_sizes() { xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | xargs; }
icon_pixels() { xprop -id "$1" -notype 32c _NET_WM_ICON | cut -d= -f2; }
same_icon() { # the window $1 carries exactly the icon of window $2
    [ -n "$(icon_pixels "$2")" ] && [ "$(icon_pixels "$1")" = "$(icon_pixels "$2")" ] ||
        { echo "   carries $(icon_sizes "$1")"; return 1; }
}

"$korvello" &
pid=$!

splash=$(visible_window Form2) || { echo "FAIL: the splash window never appeared"; exit 1; }
splash_icon=$(icon_pixels "$splash")
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
check "main: its own icon at 16 and 32 pixels" equals "$(icon_sizes "$main")" "16x16 32x32"
check "splash: the main window's icon" equals "$splash_icon" "$(icon_pixels "$main")"

read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
xdotool mousemove $(( x + 498 + 60 )) $(( y + 362 + 12 )) click 1 # the sponsorship banner
page=$(visible_window "Sponsorship page - Korvello DEMO") || { echo "FAIL: the sponsorship page never appeared"; exit 1; }
check "sponsorship page: the main window's icon" same_icon "$page" "$main"

echo "icon checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
