#!/usr/bin/env bash
# The main window's outer frame centred on the screen at a scale factor,
# under a manager that draws a thick frame. The manager tells its frame in
# device pixels and the program places windows in logical ones: a frame
# scaled the wrong way leaves the window off the middle by a good part of
# the title bar. Within two device pixels: at 1.25 a logical pixel is one or
# two device pixels.
#
#   tst_scaled_frames.sh KORVELLO MANAGER SCALE
set -uo pipefail
korvello=$1 manager=$2 scale=$3
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"

session_start "$manager" 1920x1080 || { echo "FAIL: the $manager session did not start"; exit 1; }
session_stop_at_exit
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
within_two() {
    local ax ay bx by
    read -r ax ay <<<"$1"
    read -r bx by <<<"$2"
    [ $((ax - bx)) -le 2 ] && [ $((bx - ax)) -le 2 ] && [ $((ay - by)) -le 2 ] && [ $((by - ay)) -le 2 ] ||
        { echo "   got $1, want $2 within two pixels"; return 1; }
}

QT_SCALE_FACTOR=$scale "$korvello" &
pid=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
manager_sync "$main"
read -r left right top bottom <<<"$(extents "$main")"
read -r fx fy fw fh <<<"$(frame_geometry "$main")"
read -r _ _ cw ch <<<"$(client_geometry "$main")"
check "$manager at $scale: the client scaled" equals "$cw $ch" \
    "$(awk -v s="$scale" 'BEGIN { printf "%d %d", 633 * s + 0.5, 427 * s + 0.5 }')"
check "$manager at $scale: a frame with a title bar" test "$top" -gt 20
check "$manager at $scale: outer frame centred" within_two "$fx $fy" "$(((1920 - fw) / 2)) $(((1080 - fh) / 2))"

echo "scaled frame checks on $manager at $scale: $passes passing, $failures failing"
[ "$failures" = 0 ]
