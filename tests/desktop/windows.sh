# shellcheck shell=bash
# Sourced by the desktop tests: the program's windows as the X server and
# the window manager describe them, and what a user does to them. Every wait
# is for what the server says, at 50 ms steps, with room for a loaded
# machine.

# The id of the visible window with this exact title.
visible_window() {
    local id _
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_gone() { local _; for _ in $(seq 600); do gone "$1" && return 0; sleep 0.05; done; return 1; }

# x y width height of the client area, on the screen.
client_geometry() {
    xwininfo -id "$1" 2>/dev/null |
        awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x, y, w, h}'
}
# left right top bottom of the manager's frame; a manager that draws no frame
# may leave the property out, which is no frame as well.
extents() {
    local e
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    echo "${e:-0 0 0 0}"
}
# x y width height of the outer frame: the client plus the frame's extents.
frame_geometry() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(client_geometry "$1")"
    read -r left right top bottom <<<"$(extents "$1")"
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
# x y width height of the window's top-level ancestor, the frame the manager
# put it in: as big as the client when there is no frame.
ancestor_geometry() {
    local id=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/{print $4}')
    while parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/{print $4}') && [ "$parent" != "$root" ] && [ -n "$parent" ]; do
        id=$parent
    done
    client_geometry "$id"
}
has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q "$2"; }
supported() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "$1"; }
near() { [ $(($1 - $2)) -le 1 ] && [ $(($2 - $1)) -le 1 ] || { echo "   got $1, want $2 within a pixel"; return 1; }; }
# Both coordinates within a pixel: "x y" against "x y".
near_place() {
    local ax ay bx by
    read -r ax ay <<<"$1"
    read -r bx by <<<"$2"
    [ $((ax - bx)) -le 1 ] && [ $((bx - ax)) -le 1 ] && [ $((ay - by)) -le 1 ] && [ $((by - ay)) -le 1 ] ||
        { echo "   got $1, want $2 within a pixel"; return 1; }
}
screen_size() { xwininfo -root | awk '/Width/{w=$NF} /Height/{h=$NF} END{print w, h}'; }

# Waits until the manager has handled every request sent before this: it
# handles requests in order, so once it has answered one more, the earlier
# ones are done. The one more is "skip the pager" on the window and off
# again: harmless, and every manager here but weston offers it. Weston's
# answer is waited for where it is asked.
manager_sync() {
    local _
    supported _NET_WM_STATE_SKIP_PAGER || return 0
    wmctrl -i -r "$1" -b add,skip_pager
    for _ in $(seq 600); do has_state "$1" SKIP_PAGER && break; sleep 0.05; done
    wmctrl -i -r "$1" -b remove,skip_pager
    for _ in $(seq 600); do has_state "$1" SKIP_PAGER || return 0; sleep 0.05; done
    return 1
}

# The window's client pixels in a rectangle W H X Y, as a checksum.
pixels() { xwd -silent -id "$1" | convert xwd:- -crop "$2x$3+$4+$5" +repage rgb:- | md5sum; }

# A click at x y inside the window's client area.
click_in() {
    local x y w h
    read -r x y w h <<<"$(client_geometry "$1")"
    xdotool mousemove $((x + $2)) $((y + $3)) click 1
}
# The sponsorship banner, Picture9: 2-pixel strip border plus its place on
# the strip; then the sponsorship page's id.
open_page() { click_in "$1" 558 374 && visible_window "Sponsorship page - Korvello DEMO"; }
# "OK" has the keyboard focus on the page; then the main window's id.
press_ok() { xdotool key --clearmodifiers Return && wait_gone "Sponsorship page - Korvello DEMO" && visible_window "Korvello DEMO"; }

# Moves the window by dx dy as a user or another program does: the window
# manager moves the frame and tells the client. (A drag of the title bar
# under mutter loses its first press now and then: XTEST input comes in too
# fast for it.) Returns once the manager has moved it.
move_by() {
    local x y _
    read -r x y _ <<<"$(client_geometry "$1")"
    xdotool windowmove "$1" $((x + $2)) $((y + $3))
    for _ in $(seq 600); do
        # Done once the manager has also told the client where it stands.
        [ "$(client_geometry "$1" | cut -d' ' -f1-2)" = "$((x + $2)) $((y + $3))" ] && { manager_sync "$1"; return; }
        sleep 0.05
    done
    echo "   the window stands at $(client_geometry "$1"), not $((x + $2)) $((y + $3))"
    return 1
}

# Sets status to the program's exit status once it has ended, or to
# "running" if it has not ended within half a minute.
wait_exit() {
    local _
    status=running
    for _ in $(seq 600); do
        session_ended "$1" && { wait "$1"; status=$?; return 0; }
        sleep 0.05
    done
}
