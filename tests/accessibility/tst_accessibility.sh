#!/usr/bin/env bash
# The real program read by a screen reader's client over AT-SPI: its own X
# server, window manager, session bus and accessibility bus, so that nothing
# of the desktop running the other tests is touched. The walk itself is
# read_the_lesson.py; it waits out the splash's five seconds.
set -uo pipefail
korvello=$1
here=$(cd "$(dirname "$0")" && pwd)

display=""
for n in $(seq 140 180); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "FAIL: no free X display number"; exit 1; }
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
trap 'kill $wm $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
    DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

# Inside a session bus of its own: the accessibility bus, the program with its
# accessibility always on, and the reader. The program registers once the
# bus answers; the reader waits for it.
export DISPLAY="$display" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 KORVELLO="$korvello" READER="$here/read_the_lesson.py"
unset QT_SCALE_FACTOR
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$KORVELLO" &
    program=$!
    /usr/bin/python3 "$READER"
    result=$?
    kill $program $launcher 2>/dev/null
    wait $program 2>/dev/null
    exit $result
' 2> >(grep -v -e "Failed to set fd limit" -e "XDG_RUNTIME_DIR" -e "Activating service" -e "Successfully activated" \
          -e "SpiRegistry daemon" >&2)
