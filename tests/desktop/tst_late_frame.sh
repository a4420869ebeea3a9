#!/usr/bin/env bash
# A manager that tells a window's frame only once it manages the window
# (kwin does not offer the question; fluxbox offers it and never answers),
# and a main window larger than the screen (scaled 1.5 on 800x600). The
# window is placed as if it had no frame; neither the map nor the frame that
# comes late may take its title bar above the screen, not even for one
# frame, and once the window has its frame it must not jump: the place it
# has then is the place it keeps. FRAME_PLACES watches the frame from before
# the program starts: every place the X server gave it while mapped.
#
#   tst_late_frame.sh KORVELLO MANAGER FRAME_PLACES
set -uo pipefail
korvello=$1 manager=$2 frame_places=$3
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"

# Every place "x y width height" at or right of and below the screen's corner.
never_off_screen() { awk '$1 < 0 || $2 < 0 { off = 1; print "   the frame stood at " $1, $2 } END { exit off }' <<<"$1"; }

session_start "$manager" 800x600 || { echo "FAIL: the $manager session did not start"; exit 1; }
session_stop_at_exit
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

exec {watch}< <(exec "$frame_places" "Korvello DEMO")
watcher=$!
if ! read -r -t 60 -u "$watch" ready || [ "$ready" != ready ]; then echo "FAIL: the frame watch did not start"; exit 1; fi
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
kill "$watcher"
frames=$(grep -v unmapped <&"$watch")
if [ "$manager" = kwin ]; then
    check "$manager: no frame told before the map" bash -c "! xprop -root _NET_SUPPORTED | grep -q _NET_REQUEST_FRAME_EXTENTS"
fi
check "$manager: a frame once managed" bash -c "[ \"$(extents "$main")\" != '0 0 0 0' ]"
check "$manager scaled 1.5 on 800x600: the window stays where it stood with its frame" \
    equals "$(sort -u <<<"$places" | grep -v '^$')" "$first"
check "$manager scaled 1.5 on 800x600: the frame mapped" test -n "$frames"
check "$manager scaled 1.5 on 800x600: the title bar never above the screen or left of it, from the map on" \
    never_off_screen "$frames"
check "$manager scaled 1.5 on 800x600: the frame keeps the corner it was mapped at" \
    equals "$(cut -d' ' -f1-2 <<<"$frames" | sort -u)" "$(head -n1 <<<"$frames" | cut -d' ' -f1-2)"
read -r fx fy fw fh <<<"$(frame_geometry "$main")"
check "$manager scaled 1.5 on 800x600: larger than the screen" bash -c "[ $fw -gt 800 ] && [ $fh -gt 600 ]"
check "$manager scaled 1.5 on 800x600: the title bar on the screen, at its corner" \
    bash -c "[ $fx -ge 0 ] && [ $fy -ge 0 ] && [ $fx -le 2 ] && [ $fy -le 2 ] || { echo '   the frame stands at $fx $fy'; false; }"

echo "late frame checks on $manager: $passes passing, $failures failing"
[ "$failures" = 0 ]
