#!/usr/bin/env bash
# Started where there is no session bus (a bare X server, no bus address and
# no bus in the runtime folder), the program starts nothing that outlives
# it: D-Bus would otherwise launch a bus of its own for the accessibility
# bridge (dbus-launch --autolaunch), which stays behind.
set -uo pipefail
korvello=$1
. "$(dirname "$0")/../checks.sh"
# shellcheck source=../desktop/session.sh
. "$(dirname "$0")/../desktop/session.sh"
# shellcheck source=../desktop/windows.sh
. "$(dirname "$0")/../desktop/windows.sh"
runtime=$(mktemp -d)
trap 'session_stop; rm -rf "$runtime"' EXIT
session_start none || exit 1
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb

# The launcher stays as long as the bus it launched; other tests' own buses
# are not counted.
buses() { pgrep -f '^dbus-launch --autolaunch' | sort; }
before=$(buses)
"$korvello" 2>/dev/null &
pid=$!
shown=yes
visible_window "Form2" >/dev/null || shown=no
kill "$pid"
wait "$pid" 2>/dev/null
check "the splash shows without a session bus" equals "$shown" yes
check "no bus left behind" equals "$(comm -13 <(echo "$before") <(buses) | xargs)" ""
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
