# shellcheck shell=bash
# Sourced by every script and test that needs a desktop: starts a session of
# its own, the same way for everyone, and ends it again.
#
#   session_start MANAGER [WIDTHxHEIGHT]    (default 800x600)
#   session_stop
#
# MANAGER is openbox, mutter, kwin, xfwm4, marco, fluxbox, weston (a window on its
# Xwayland), none (a bare X server), or wayland (weston without X:
# WAYLAND_DISPLAY and no DISPLAY). session_start exports DISPLAY or
# WAYLAND_DISPLAY, XAUTHORITY, XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS,
# and returns once the manager is ready; otherwise it says why on stderr,
# cleans up and returns 1. session_stop ends only what session_start started
# and removes only its own folder.
#
# Every wait is for a signal, never for a guessed time. Xvfb picks a free
# display itself and writes its number once it accepts clients
# (-displayfd). Weston runs a program of ours once it has started, which
# reports its sockets. A window manager is ready once the root window points
# at its live check window and holds the property that manager sets last
# while starting (found by watching the root window as each one starts).

session_dir=""
session_pids=""

session_start() {
    local manager=$1 size=${2:-800x600} address pid
    case $manager in openbox | mutter | kwin | xfwm4 | marco | fluxbox | weston | wayland | none) ;; *)
        echo "session: no such window manager: $manager" >&2; return 1 ;; esac
    session_dir=$(mktemp -d) || return 1
    # The managers read and write their settings here, never in the user's
    # own home: a developer's desktop settings must not change a test.
    mkdir "$session_dir/config" "$session_dir/cache" "$session_dir/data"
    export XDG_RUNTIME_DIR=$session_dir
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY

    { read -r address && read -r pid; } < <(dbus-daemon --session --fork \
        --address="unix:path=$session_dir/bus" --print-address=1 --print-pid=1) || true
    [ -n "${pid:-}" ] || { session_fail "the session bus did not start"; return 1; }
    session_pids=$pid
    export DBUS_SESSION_BUS_ADDRESS=$address

    case $manager in
        weston | wayland) session_start_weston "$manager" "$size" ;;
        *) session_start_xvfb "$size" && session_start_x11_manager "$manager" ;;
    esac
}

session_stop() {
    local pid
    # Newest first: the manager before its server, the server before the bus.
    for pid in $session_pids; do
        kill "$pid" 2>/dev/null || continue
        session_wait_for session_ended "$pid" || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null || true
    done
    session_pids=""
    if [ -n "$session_dir" ]; then rm -rf "$session_dir"; fi
    session_dir=""
}

# For a test script: when it ends, however it ends, the program whose pid
# it keeps in $pid goes first, then the session.
session_stop_at_exit() {
    pid=""
    trap 'kill $pid 2>/dev/null; session_stop' EXIT
    trap 'exit 1' TERM INT
}

session_fail() {
    echo "session: $*" >&2
    if [ -s "$session_dir/manager.log" ]; then tail -n 20 "$session_dir/manager.log" >&2; fi
    session_stop
    return 1
}

# Runs a command until it succeeds, every 50 ms for up to a minute.
session_wait_for() {
    local _
    for _ in $(seq 1200); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# Gone, or a zombie that only its parent's wait still holds.
session_ended() {
    ! kill -0 "$1" 2>/dev/null || [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" = Z ]
}

session_start_xvfb() { # WIDTHxHEIGHT
    local cookie display
    # The server accepts every cookie in its file, whatever display it names;
    # the clients' entry names the display, known once the server picked it.
    cookie=$(mcookie)
    touch "$session_dir/server-auth" "$session_dir/Xauthority"
    xauth -q -f "$session_dir/server-auth" add :0 . "$cookie"
    mkfifo "$session_dir/displayfd"
    # A desktop's server always has clients. A bare one ("none") would reset
    # each time a test's program ends, and turn away whatever connects while
    # it resets: the next program, or a test's own look at the windows.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset -auth "$session_dir/server-auth" \
        3>"$session_dir/displayfd" >"$session_dir/xvfb.log" 2>&1 &
    session_pids="$! $session_pids"
    read -r -t 60 display <"$session_dir/displayfd" || true
    [ -n "$display" ] || { session_fail "Xvfb did not start: $(tail -n 3 "$session_dir/xvfb.log")"; return 1; }
    export XAUTHORITY=$session_dir/Xauthority DISPLAY=:$display
    xauth -q add "$DISPLAY" . "$cookie"
}

session_start_x11_manager() { # manager
    local name property
    case $1 in
        none) return 0 ;;
        openbox) name=Openbox property=_NET_CLIENT_LIST
            session_run_manager openbox --sm-disable ;;
        mutter) name=Mutter property=_NET_ACTIVE_WINDOW
            session_run_manager mutter --x11 --replace ;;
        # Without compositing, as xfwm4 and marco here: kwin's compositor
        # adds seconds of start-up on a software renderer and changes no
        # window's place or frame.
        kwin) name=KWin property=_NET_CLIENT_LIST_STACKING
            QT_QPA_PLATFORM=xcb KWIN_COMPOSE=N session_run_manager kwin_x11 --replace ;;
        xfwm4) name=Xfwm4 property=_NET_ACTIVE_WINDOW
            session_run_manager xfwm4 --compositor=off --sm-client-disable ;;
        marco) name="Metacity (Marco)" property=_NET_WORKAREA
            session_run_manager marco --replace --no-composite ;;
        # fluxbox keeps its settings in ~/.fluxbox and writes defaults there.
        fluxbox) name=Fluxbox property=_NET_WORKAREA
            HOME=$session_dir session_run_manager fluxbox ;;
    esac
    session_wait_for session_manager_ready "$name" "$property" ||
        { session_fail "$1 did not become ready"; return 1; }
}

session_run_manager() { # command...
    XDG_CONFIG_HOME=$session_dir/config XDG_CACHE_HOME=$session_dir/cache XDG_DATA_HOME=$session_dir/data \
        GSETTINGS_BACKEND=memory "$@" >"$session_dir/manager.log" 2>&1 &
    session_pids="$! $session_pids"
}

session_manager_ready() { # check window's name, root property
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] &&
        xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$1\"" &&
        xprop -root "$2" 2>/dev/null | grep -vq 'not found'
}

session_start_weston() { # weston or wayland, WIDTHxHEIGHT
    local xwayland=false sockets="" fd _
    if [ "$1" = weston ]; then xwayland=true; fi
    # weston starts the autolaunch program once it is up, with its own
    # WAYLAND_DISPLAY and, with Xwayland, the DISPLAY it chose.
    mkfifo "$session_dir/started"
    printf '#!/bin/sh\necho "$WAYLAND_DISPLAY ${DISPLAY:-}" >"%s/started"\n' "$session_dir" >"$session_dir/started.sh"
    chmod +x "$session_dir/started.sh"
    # No panel and no on-screen keyboard: nothing of weston's own on the screen.
    printf '[core]\nxwayland=%s\n[shell]\npanel-position=none\n[input-method]\npath=\n[autolaunch]\npath=%s/started.sh\n' \
        "$xwayland" "$session_dir" >"$session_dir/weston.ini"
    XDG_CONFIG_HOME=$session_dir/config weston --config="$session_dir/weston.ini" --backend=headless-backend.so \
        --width="${2%x*}" --height="${2#*x}" --idle-time=0 --socket=wayland-session --log="$session_dir/manager.log" \
        >/dev/null 2>&1 &
    session_pids="$! $session_pids"
    # Opened for reading and writing, so that the open does not wait for a
    # weston that died before it started anything.
    exec {fd}<>"$session_dir/started"
    for _ in $(seq 120); do
        read -r -t 0.5 -u "$fd" sockets && break
        session_ended "${session_pids%% *}" && break
    done
    exec {fd}<&-
    [ -n "$sockets" ] || { session_fail "weston did not start"; return 1; }
    if [ "$1" = wayland ]; then
        export WAYLAND_DISPLAY=${sockets% *}
        return 0
    fi
    # Its Xwayland starts at the first X client, here the first look for the
    # window manager's check window.
    export DISPLAY=${sockets#* }
    session_wait_for session_manager_ready "Weston WM" _NET_SUPPORTED ||
        { session_fail "weston's X window manager did not become ready"; return 1; }
}
