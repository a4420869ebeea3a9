#!/usr/bin/env bash
# What other programs and the screen do to the real program's windows on a
# desktop with a real window manager: a window destroyed by another X client
# counts as closed by the user, two states set together ("always on top"
# or "below", each with "no taskbar entry") survive a visit to
# the sponsorship page, and a screen that shrinks while the page is open
# brings the page back to the centre and the main window back onto the
# screen, moved only as far as needed; so does one that shrinks under the
# shown main window, from where the user last put it. A screen change that
# keeps the size changes nothing. Two runs, each waiting out the splash's real five seconds.
#
#   tst_desktop_changes.sh KORVELLO MANAGER
set -uo pipefail
korvello=$1 manager=$2
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"

session_start "$manager" 800x600 || { echo "FAIL: the $manager session did not start"; exit 1; }
session_stop_at_exit
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
echo "desktop: $manager on 800x600"
# Without the main window the checks after this one cannot run.
lost() {
    check "$1" false
    echo "desktop change checks on $manager: $passes passing, $failures failing, the rest not run"
    exit 1
}

# Xvfb offers only its own mode; three more of the RandR kind: two smaller
# ones, the second lower than the main window, and one of the same size at
# another refresh rate.
xrandr --newmode 640x480 25.175 640 656 752 800 480 490 492 525
xrandr --addmode screen 640x480
xrandr --newmode 640x400 25.175 640 656 752 800 400 412 414 449
xrandr --addmode screen 640x400
xrandr --newmode 800x600same 40 800 840 968 1056 600 601 605 628
xrandr --addmode screen 800x600same
screen_is() { [ "$(screen_size)" = "$1" ]; }
set_mode() { xrandr --output screen --mode "$1" && session_wait_for screen_is "$2"; }
# Waits for the window's client to stand at x y, within a pixel.
comes_to() {
    local _
    for _ in $(seq 600); do near_place "$(client_geometry "$1" | cut -d' ' -f1-2)" "$2" >/dev/null && return 0; sleep 0.05; done
    near_place "$(client_geometry "$1" | cut -d' ' -f1-2)" "$2"
}

"$korvello" &
pid=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }

# Two states at once, set through the manager, both kept across a visit.
for states in "above skip_taskbar" "below skip_taskbar"; do
    read -r first second <<<"$states"
    wmctrl -i -r "$main" -b "add,$first,$second"
    manager_sync "$main"
    page=$(open_page "$main") && main=$(press_ok) || lost "$states: a visit to the sponsorship page"
    manager_sync "$main"
    check "$first and $second: both kept after a visit to the sponsorship page" \
        bash -c "xprop -id $main _NET_WM_STATE | grep -q _NET_WM_STATE_${first^^} &&
                 xprop -id $main _NET_WM_STATE | grep -q _NET_WM_STATE_${second^^}"
    wmctrl -i -r "$main" -b "remove,$first,$second"
    manager_sync "$main"
done

# A screen change that keeps the size, while the page is open: nothing moves.
before=$(frame_geometry "$main")
if page=$(open_page "$main"); then
    page_place=$(client_geometry "$page")
    set_mode 800x600same "800 600"
    main=$(press_ok) || lost "same-size screen change: OK brings the main window back"
    check "same-size screen change: the main window stays where it was" equals "$(frame_geometry "$main")" "$before"
    page=$(open_page "$main") || lost "same-size screen change: the page opens again"
    check "same-size screen change: the page stands where it stood" equals "$(client_geometry "$page")" "$page_place"
    main=$(press_ok) || lost "same-size screen change: OK brings the main window back again"
    set_mode 800x600 "800 600"
fi

# The screen shrinks to 640x480 while the page is open: the page is centred
# again; after OK the main window's outer frame is moved only as far as it
# takes to be wholly on the screen.
read -r fx fy fw fh <<<"$(frame_geometry "$main")"
if page=$(open_page "$main"); then
    set_mode 640x480 "640 480"
    check "smaller screen: the page centred again" comes_to "$page" "$(((640 - 393) / 2)) $(((480 - 294) / 2))"
    want_x=$((fx + fw > 640 ? 640 - fw : fx)) want_y=$((fy + fh > 480 ? 480 - fh : fy))
    main=$(press_ok) || lost "smaller screen: OK brings the main window back"
    check "smaller screen: the main window moved just onto the screen" \
        near_place "$(frame_geometry "$main" | cut -d' ' -f1-2)" "$((want_x < 0 ? 0 : want_x)) $((want_y < 0 ? 0 : want_y))"
    # A visit on the smaller screen: the page is built afresh and centred.
    page=$(open_page "$main") || lost "smaller screen: the page opens"
    check "smaller screen: a new page centred" near_place "$(client_geometry "$page" | cut -d' ' -f1-2)" \
        "$(((640 - 393) / 2)) $(((480 - 294) / 2))"
    main=$(press_ok) || lost "smaller screen: OK brings the main window back again"
    set_mode 800x600 "800 600"
fi

# The screen shrinks while the main window is shown, after a visit and a
# move by the user: the window moves from where it stands now, not from
# where it stood before the visit, just far enough to be wholly on the
# screen; on a screen lower than the window its top stays on the screen.
# Exact to the pixel: the manager's own frame extents are the program's.
page=$(open_page "$main") && main=$(press_ok) || lost "shown window on a shrinking screen: a visit"
move_by "$main" 60 40 || lost "shown window on a shrinking screen: the user's move"
# kept_on MODE WIDTH HEIGHT: the frame's wanted top-left after the change.
kept_on() {
    local x y w h
    read -r x y w h <<<"$(frame_geometry "$main")"
    x=$((x + w > $2 ? $2 - w : x)) y=$((y + h > $3 ? $3 - h : y))
    echo "$((x < 0 ? 0 : x)) $((y < 0 ? 0 : y))"
}
frame_comes_to() {
    local _
    for _ in $(seq 600); do [ "$(frame_geometry "$1" | cut -d' ' -f1-2)" = "$2" ] && return 0; sleep 0.05; done
    equals "$(frame_geometry "$1" | cut -d' ' -f1-2)" "$2"
}
for mode in "640x480 640 480" "640x400 640 400"; do
    read -r name width height <<<"$mode"
    want=$(kept_on "$name" "$width" "$height")
    set_mode "$name" "$width $height"
    check "shown window on a ${name} screen: moved from where it stands to $want" frame_comes_to "$main" "$want"
done
set_mode 800x600 "800 600"

# The shown main window destroyed by another client ends the run.
xdotool windowclose "$main"
wait_exit "$pid"
check "shown main window destroyed by another client: the run ends with exit 0" equals "$status" 0
[ "$status" = running ] && kill "$pid" 2>/dev/null && wait "$pid"

# Again: the page destroyed by another X client acts as its "OK"; then the
# hidden main window destroyed ends the run.
"$korvello" &
pid=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared again"; exit 1; }
before=$(frame_geometry "$main")
if page=$(open_page "$main"); then
    xdotool windowclose "$page"
    main=$(visible_window "Korvello DEMO") || lost "page destroyed by another client: the main window comes back"
    check "page destroyed by another client: the main window comes back where it was" \
        equals "$(frame_geometry "$main")" "$before"
    check "page destroyed by another client: the run goes on" kill -0 "$pid"
fi

if open_page "$main" >/dev/null; then
    xdotool windowclose "$main"
    wait_exit "$pid"
    check "hidden main window destroyed by another client: the run ends with exit 0" equals "$status" 0
fi

echo "desktop change checks on $manager: $passes passing, $failures failing"
[ "$failures" = 0 ]
