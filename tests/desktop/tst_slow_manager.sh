#!/usr/bin/env bash
# A manager that answers the question for a window's frame late (60 ms, as
# a manager on a loaded machine may; slow_manager.py) but within the time
# the program waits for it: the main window is placed with its frame counted
# from the start, so the first place it is mapped at, as the manager saw it,
# is the place it keeps, centred by its outer size.
#
#   tst_slow_manager.sh KORVELLO
set -uo pipefail
korvello=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"

session_start none 800x600 || { echo "FAIL: the session did not start"; exit 1; }
session_stop_at_exit
session_run_manager /usr/bin/python3 "$here/slow_manager.py" 60
session_wait_for session_manager_ready Slow _NET_SUPPORTED || { echo "FAIL: the slow manager did not start"; exit 1; }
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

"$korvello" &
pid=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
# The program ends the splash once the main window is shown and placed.
until gone Form2; do :; done
read -r fx fy fw fh <<<"$(frame_geometry "$main")"
places=$(awk -v id="$main" '($1 == "map" || $1 == "move") && $2 == id { print $3, $4 }' "$session_dir/manager.log")
check "the manager mapped the main window" test -n "$places"
check "the main window stays where it was first mapped" equals "$(sort -u <<<"$places")" "$(head -n1 <<<"$places")"
check "a frame: 4 4 24 4" equals "$(extents "$main")" "4 4 24 4"
check "centred by its outer size" near_place "$fx $fy" "$(((800 - fw + 1) / 2)) $(((600 - fh + 1) / 2))"

echo "slow manager checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
