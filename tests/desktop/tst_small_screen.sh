#!/usr/bin/env bash
# On an X server without a window manager, smaller than the splash window:
# nothing clamps the centred window to the screen, so its left and top are
# negative, (320 - 394) / 2 = -37 and (240 - 294) / 2 = -27.
set -uo pipefail
korvello=$1
here=$(dirname "$0")
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"
session_start none 320x240 || { echo "FAIL: the X server did not start"; exit 1; }
session_stop_at_exit
export QT_QPA_PLATFORM=xcb

"$korvello" &
pid=$!
id=$(visible_window Form2) || { echo "FAIL: the splash window never appeared"; exit 1; }
place=$(client_geometry "$id" | cut -d' ' -f1-2)
if [ "$place" = "-37 -27" ]; then
    echo "PASS: the splash window stands at -37,-27"
else
    echo "FAIL: the splash window stands at $place, not -37 -27"
    exit 1
fi
