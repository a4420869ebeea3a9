#!/usr/bin/env bash
# A manager that tells a window's frame only once it manages the window
# (kwin), and a main window larger than the screen (scaled 1.5 on 800x600).
# The window is placed as if it had no frame; the frame that comes late must
# not take its title bar above the screen, and once the window has its frame
# it must not jump: the place it has then is the place it keeps.
# FIXME: kwin maps the window at its frameless place and sets the frame in
# the same step, so for a moment, before the program hears of the frame, the
# title bar stands above the screen; asking for the frame's corner (north-west
# gravity) while the frame is unknown would avoid that.
#
#   tst_late_frame.sh KORVELLO MANAGER
set -uo pipefail
korvello=$1 manager=$2
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"

session_start "$manager" 800x600 || { echo "FAIL: the $manager session did not start"; exit 1; }
session_stop_at_exit
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

QT_SCALE_FACTOR=1.5 "$korvello" &
pid=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
manager_sync "$main"
# Every place from there until the program has ended the splash (it does so
# once the main window is shown) and the manager has handled every request
# before, looked at as often as the server answers.
first=$(client_geometry "$main" | cut -d' ' -f1-2)
places=$first
until gone Form2; do places+=$'\n'$(client_geometry "$main" | cut -d' ' -f1-2); done
manager_sync "$main"
places+=$'\n'$(client_geometry "$main" | cut -d' ' -f1-2)
check "$manager: no frame told before the map" bash -c "! xprop -root _NET_SUPPORTED | grep -q _NET_REQUEST_FRAME_EXTENTS"
check "$manager: a frame once managed" bash -c "[ \"$(extents "$main")\" != '0 0 0 0' ]"
check "$manager scaled 1.5 on 800x600: the window stays where it stood with its frame" \
    equals "$(sort -u <<<"$places" | grep -v '^$')" "$first"
read -r fx fy fw fh <<<"$(frame_geometry "$main")"
check "$manager scaled 1.5 on 800x600: larger than the screen" bash -c "[ $fw -gt 800 ] && [ $fh -gt 600 ]"
check "$manager scaled 1.5 on 800x600: the title bar on the screen, at its corner" \
    bash -c "[ $fx -ge 0 ] && [ $fy -ge 0 ] && [ $fx -le 2 ] && [ $fy -le 2 ] || { echo '   the frame stands at $fx $fy'; false; }"

echo "late frame checks on $manager: $passes passing, $failures failing"
[ "$failures" = 0 ]
