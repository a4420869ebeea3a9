#!/usr/bin/env bash
# The Windows tests' desktop: one X server, window manager and Wine server
# for a whole ctest run of the Windows build, which starts and stops it as
# fixtures (tests/wine/CMakeLists.txt).
#
#   session.sh start FOLDER KEEP_DESKTOP [WIDTHxHEIGHT]   # then FOLDER/session.env holds it
#   session.sh stop FOLDER
#
# start brings up Xvfb and openbox the way the desktop tests do
# (tests/desktop/session.sh: Xvfb's -displayfd, -noreset, and openbox ready
# once the root window points at its check window), then the Wine prefix
# FOLDER/prefix (made once, some 20 s, and kept for later runs) and one Wine
# server that stays up until stop (wineserver -p), and Wine's desktop
# process held up by KEEP_DESKTOP (keep_desktop.exe), so that no program pays
# for their start and none of Wine's own processes holds a test's output.
# Every wait is for an exit or a signal, none for a guessed time. run.sh and
# the tests source session.env.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../desktop/session.sh
source "$here/../desktop/session.sh"

usage="usage: session.sh start FOLDER KEEP_DESKTOP [WIDTHxHEIGHT], or session.sh stop FOLDER"
command=${1:?$usage}
folder=${2:?$usage}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

export WINEPREFIX=$folder/prefix
# Quiet (else a warning about the missing 32-bit Wine on every start); no
# menu entries written into the user's own desktop; and no offer to
# download Wine's .NET and HTML engines, which nothing here uses.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

stop() {
    if [ -f "$folder/session.env" ]; then
        # shellcheck source=/dev/null
        source "$folder/session.env"
        rm -f "$folder/session.env"
    fi
    wineserver -k 2>/dev/null || true
    session_stop || true
}

start() {
    # A server an earlier, broken-off run left behind for this prefix.
    wineserver -k 2>/dev/null || true
    session_start openbox "$screen" </dev/null || exit 1
    if [ ! -f "$WINEPREFIX/.made" ]; then
        rm -rf "$WINEPREFIX"
        echo "session: making the Wine prefix $WINEPREFIX"
        # wineboot ends before the programs it started do; the server ends
        # after the last of them.
        wineboot -i </dev/null >"$folder/wineboot.log" 2>&1 || { tail "$folder/wineboot.log" >&2; stop; exit 1; }
        wineserver -w
        touch "$WINEPREFIX/.made"
    fi
    # Forks and returns once its socket takes clients.
    wineserver -p </dev/null >>"$folder/wineserver.log" 2>&1 || { echo "session: wineserver did not start" >&2; stop; exit 1; }
    # keep_desktop says "ready" once the desktop is up; the pipe is opened
    # for reading and writing, so that the open does not wait for a
    # keep_desktop that died before it wrote.
    rm -f "$folder/desktop-ready"
    mkfifo "$folder/desktop-ready"
    exec {ready}<>"$folder/desktop-ready"
    wine "$keep_desktop" </dev/null >"$folder/desktop-ready" 2>>"$folder/keep_desktop.log" &
    read -r -t 60 -u "$ready" said || true
    exec {ready}<&-
    rm -f "$folder/desktop-ready"
    # A Windows program ends its lines with CR LF.
    [ "${said:-}" = $'ready\r' ] || { echo "session: Wine's desktop did not start" >&2; stop; exit 1; }
    {
        for name in DISPLAY XAUTHORITY XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS WINEPREFIX WINEDEBUG WINEDLLOVERRIDES; do
            printf 'export %s=%q\n' "$name" "${!name}"
        done
        printf 'session_dir=%q\nsession_pids=%q\n' "$session_dir" "$session_pids"
    } >"$folder/session.env"
}

case $command in
    start) keep_desktop=${3:?$usage} screen=${4:-800x600}; start ;;
    stop) stop ;;
    *) echo "session.sh: start or stop, not $command" >&2; exit 1 ;;
esac
