#!/usr/bin/env bash
# On an X server without a window manager, smaller than the splash window:
# nothing clamps the centred window to the screen, so its left and top are
# negative, (320 - 394) / 2 = -37 and (240 - 294) / 2 = -27.
set -uo pipefail
korvello=$1
export QT_QPA_PLATFORM=xcb
for n in $(seq 150 180); do
    [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] && { export DISPLAY=":$n"; break; }
done
Xvfb "$DISPLAY" -screen 0 320x240x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $pid $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.05; done

"$korvello" &
pid=$!
for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^Form2$' 2>/dev/null | head -n1)
    [ -n "$id" ] && break
    sleep 0.05
done
[ -n "$id" ] || { echo "FAIL: the splash window never appeared"; exit 1; }
place=$(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
if [ "$place" = "-37 -27" ]; then
    echo "PASS: the splash window stands at -37,-27"
else
    echo "FAIL: the splash window stands at $place, not -37 -27"
    exit 1
fi
