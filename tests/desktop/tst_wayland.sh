#!/usr/bin/env bash
# The real program on Wayland, in weston without X: it starts there, shows
# the splash, hands over to the main window and goes on running. A Wayland
# client cannot place its windows and nobody outside can inspect or touch
# them, so this watches the compositor's side of the conversation (weston's
# debug protocol): which windows exist, their titles, and that they draw. It
# waits out the splash's real five seconds.
set -uo pipefail
korvello=$1
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"

session_start wayland || { echo "FAIL: the weston session did not start"; exit 1; }
pid="" watcher=""
trap 'kill $pid $watcher 2>/dev/null; session_stop' EXIT
trap 'exit 1' TERM INT
log=$session_dir/protocol.log
weston-debug proto >"$log" 2>&1 &
watcher=$!
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

# The wl_surface of the newest toplevel with this title.
toplevel_surface() {
    local toplevel xdg_surface
    toplevel=$(grep -o "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$log" | tail -n1 | cut -d. -f1)
    xdg_surface=$(grep -o "xdg_surface@[0-9]*\.get_toplevel(new id $toplevel)" "$log" | tail -n1 | cut -d. -f1)
    grep -o "get_xdg_surface(new id $xdg_surface, wl_surface@[0-9]*)" "$log" | tail -n1 | grep -o 'wl_surface@[0-9]*'
}
# A toplevel with this title has a buffer attached and committed.
draws() {
    local surface
    surface=$(toplevel_surface "$1") && [ -n "$surface" ] &&
        awk -v title="set_title(\"$1\")" -v attach="$surface.attach(wl_buffer@" -v commit="$surface.commit()" '
            index($0, title) { seen = 1; attached = 0 }
            seen && index($0, attach) { attached = 1 }
            attached && index($0, commit) { found = 1 }
            END { exit !found }' "$log"
}
splash_gone() {
    local toplevel
    toplevel=$(grep -o "xdg_toplevel@[0-9]*\.set_title(\"Form2\")" "$log" | head -n1 | cut -d. -f1)
    [ -n "$toplevel" ] && grep -q "$toplevel\.destroy()" "$log"
}

"$korvello" &
pid=$!
check "splash: a window titled Form2 that draws" session_wait_for draws Form2
check "hand-over: the main window draws" session_wait_for draws "Korvello DEMO"
check "hand-over: the splash window is gone" splash_gone
check "the run goes on after the hand-over" kill -0 "$pid"

echo "wayland checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
