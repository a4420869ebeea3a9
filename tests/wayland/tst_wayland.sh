#!/usr/bin/env bash
# A Wayland session with no X server at all (weston, headless): the program
# runs natively there, names itself by its desktop entry so shells can show
# its icon, and survives a maximize it refuses. Every other desktop session
# carries Xwayland, and there the program runs on X.
set -uo pipefail
korvello=$1 maximize_test=$2
. "$(dirname "$0")/../checks.sh"
runtime=$(mktemp -d)
chmod 700 "$runtime"
log=$(mktemp)
trap 'kill $program $weston 2>/dev/null; wait $weston 2>/dev/null; rm -rf "$runtime" "$log"' EXIT
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=korvello-test
unset DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=800 --height=600 --idle-time=0 \
    >/dev/null 2>&1 &
weston=$!
program=""
# weston creates its socket once it listens.
for _ in $(seq 400); do [ -S "$runtime/$WAYLAND_DISPLAY" ] && break; sleep 0.05; done
[ -S "$runtime/$WAYLAND_DISPLAY" ] || { echo "FAIL: weston never listened"; exit 1; }

# The protocol log names what the program asks of the compositor.
WAYLAND_DEBUG=client "$korvello" 2>"$log" &
program=$!
said() { for _ in $(seq 600); do grep -q "$1" "$log" && return 0; kill -0 $program 2>/dev/null || return 1; sleep 0.05; done; return 1; }
check "the splash on Wayland, named by the desktop entry" said 'set_app_id("org.example.korvello")'
check "the main window after the splash" said 'set_title("Korvello DEMO")'
check "still running" kill -0 $program
check "no warning or error of its own" bash -c "! grep -v '^\[' '$log' | grep -q ."

check "maximize refused, with visits, without a protocol error" "$maximize_test"
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
