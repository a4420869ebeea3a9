#!/usr/bin/env bash
# A Wayland session with no X server at all (weston, headless): the program
# runs natively there, names itself by its desktop entry so shells can show
# its icon, and survives a maximize it refuses. Every other desktop session
# carries Xwayland, and there the program runs on X.
set -uo pipefail
korvello=$1 maximize_test=$2
. "$(dirname "$0")/../checks.sh"
# shellcheck source=../desktop/session.sh
. "$(dirname "$0")/../desktop/session.sh"
log=$(mktemp)
program=""
trap 'kill $program 2>/dev/null; session_stop; rm -f "$log"' EXIT
trap 'exit 1' TERM INT
session_start wayland || { echo "FAIL: weston did not start"; exit 1; }
unset QT_QPA_PLATFORM

# The protocol log names what the program asks of the compositor.
WAYLAND_DEBUG=client "$korvello" 2>"$log" &
program=$!
said() { for _ in $(seq 600); do grep -q "$1" "$log" && return 0; kill -0 $program 2>/dev/null || return 1; sleep 0.05; done; return 1; }
check "the splash on Wayland, named by the desktop entry" said 'set_app_id("org.example.korvello")'
check "the main window after the splash" said 'set_title("Korvello DEMO")'
check "still running" kill -0 $program
check "no warning or error of its own" bash -c "! grep -v '^\[' '$log' | grep -q ."

# Qt's Wayland plugin starts EGL with the first window, which loads Mesa's
# software driver. With llvmpipe, that driver keeps 128 bytes through a global
# of its own, and Qt unloads it at exit before the sanitizer build's leak
# check, which then finds them unreferenced in a library no longer there
# (seen on a 15-core machine; softpipe keeps none). The test draws nothing
# with OpenGL.
check "maximize refused, with visits, without a protocol error" env GALLIUM_DRIVER=softpipe "$maximize_test"
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
