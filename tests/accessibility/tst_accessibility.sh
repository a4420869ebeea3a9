#!/usr/bin/env bash
# The real program read by a screen reader's client over AT-SPI: its own X
# server, window manager, session bus and accessibility bus, so that nothing
# of the desktop running the other tests is touched. The walk itself is
# read_the_lesson.py; it waits out the splash's five seconds.
set -uo pipefail
korvello=$1
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../desktop/session.sh
. "$here/../desktop/session.sh"
session_start openbox || { echo "FAIL: the desktop session did not start"; exit 1; }
launcher="" program=""
trap 'kill $program $launcher 2>/dev/null; session_stop' EXIT
trap 'exit 1' TERM INT

# On the session's own bus: the accessibility bus, the program with its
# accessibility always on, and the reader. The program registers once the
# bus answers; the reader waits for it.
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset QT_SCALE_FACTOR
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$korvello" 2> >(grep -v -e "Failed to set fd limit" -e "XDG_RUNTIME_DIR" \
    -e "Activating service" -e "Successfully activated" -e "SpiRegistry daemon" >&2) &
program=$!
/usr/bin/python3 "$here/read_the_lesson.py"
result=$?
kill $program $launcher 2>/dev/null
wait $program $launcher 2>/dev/null
program="" launcher=""
exit $result
