#!/usr/bin/env bash
# The real program on a desktop of several monitors (RandR monitors on one
# Xvfb screen, openbox): every window centred on the primary monitor, origin
# included, and wholly on it, whichever side the primary stands and whatever
# the sizes; the sponsorship page on the monitor the user moved the main
# window to; a monitor removed while the page is open. Then a screen smaller
# than the scaled main window: its title bar stays on the screen. Each run
# waits out the splash's real five seconds.
#
#   tst_monitors.sh KORVELLO
set -uo pipefail
korvello=$1
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"

session_stop_at_exit
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# Monitors as "NAME WIDTHxHEIGHT+X+Y", the primary's name starting with *.
set_monitors() {
    local old name geometry output=screen
    for old in $(xrandr --listmonitors | awk 'NR > 1 {print $2}' | tr -d '*+'); do
        xrandr --delmonitor "$old" >/dev/null
    done
    for monitor in "$@"; do
        read -r name geometry <<<"$monitor"
        local w=${geometry%%x*} rest=${geometry#*x}
        local h=${rest%%+*}
        xrandr --setmonitor "$name" "$w/$((w * 254 / 960))x$h/$((h * 286 / 1080))+${geometry#*+}" "$output" >/dev/null
        output=none
    done
}
# x y width height of a monitor given as WIDTHxHEIGHT+X+Y.
rect_of() { local g=$1; echo "${g#*+}" | tr '+' ' ' | { read -r x y; echo "$x $y ${g%%x*} $(echo "${g#*x}" | cut -d+ -f1)"; }; }
# The outer frame "x y w h" centred on the monitor "x y w h", within a pixel,
# and wholly on it.
centred_on() {
    local fx fy fw fh mx my mw mh
    read -r fx fy fw fh <<<"$1"
    read -r mx my mw mh <<<"$2"
    near_place "$fx $fy" "$((mx + (mw - fw) / 2)) $((my + (mh - fh) / 2))" &&
        [ "$fx" -ge "$mx" ] && [ "$fy" -ge "$my" ] && [ $((fx + fw)) -le $((mx + mw)) ] && [ $((fy + fh)) -le $((my + mh)) ] ||
        { echo "   $1 is not wholly on $2"; return 1; }
}
comes_to_centre() {
    local _
    for _ in $(seq 600); do centred_on "$(frame_geometry "$1")" "$2" >/dev/null && return 0; sleep 0.05; done
    centred_on "$(frame_geometry "$1")" "$2"
}

session_start openbox 2880x1080 || { echo "FAIL: the openbox session did not start"; exit 1; }

# Each layout: its monitors, then which is primary.
layouts=(
    "primary on the right|L 960x1080+0+0|*R 1920x1080+960+0"
    "primary on the left|*L 1920x1080+0+0|R 960x1080+1920+0"
    "primary smaller and lower|A 1600x1080+0+0|*B 1280x720+1600+360"
)
for layout in "${layouts[@]}"; do
    IFS='|' read -r what first second <<<"$layout"
    set_monitors "$first" "$second"
    primary=$(for m in "$first" "$second"; do [[ $m == \** ]] && rect_of "${m#* }"; done)
    other=$(for m in "$first" "$second"; do [[ $m == \** ]] || rect_of "${m#* }"; done)
    "$korvello" &
    pid=$!
    splash=$(visible_window Form2) || { echo "FAIL: $what: the splash never appeared"; exit 1; }
    check "$what: the splash centred on the primary monitor" centred_on "$(client_geometry "$splash")" "$primary"
    main=$(visible_window "Korvello DEMO") || { echo "FAIL: $what: the main window never appeared"; exit 1; }
    manager_sync "$main"
    check "$what: the main window centred on the primary monitor" centred_on "$(frame_geometry "$main")" "$primary"
    page=$(open_page "$main") || { echo "FAIL: $what: the page never opened"; exit 1; }
    check "$what: the page centred on the primary monitor" centred_on "$(client_geometry "$page")" "$primary"
    main=$(press_ok) || { echo "FAIL: $what: OK did not bring the main window back"; exit 1; }

    # The user moves the main window wholly onto the other monitor.
    read -r ox oy ow oh <<<"$other"
    read -r fx fy _ <<<"$(frame_geometry "$main")"
    move_by "$main" $((ox + 10 - fx)) $((oy + 10 - fy))
    page=$(open_page "$main") || { echo "FAIL: $what: the page never opened on the other monitor"; exit 1; }
    check "$what: the page opens on the monitor that holds the main window" \
        centred_on "$(client_geometry "$page")" "$other"
    if [ "$what" = "primary on the right" ]; then
        # The monitor the page stands on goes away: the page comes to the
        # middle of the one left.
        set_monitors "*R 1920x1080+960+0"
        check "$what: a monitor removed under the page: the page centred on the one left" \
            comes_to_centre "$page" "$primary"
    fi
    main=$(press_ok) || { echo "FAIL: $what: OK did not bring the main window back"; exit 1; }
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=""
done
session_stop

# A screen smaller than the scaled main window: its title bar and top-left
# corner stay on the screen, so the user can still move it.
session_start openbox 800x600 || { echo "FAIL: the small openbox session did not start"; exit 1; }
QT_SCALE_FACTOR=1.5 "$korvello" &
pid=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the scaled main window never appeared"; exit 1; }
manager_sync "$main"
read -r fx fy fw fh <<<"$(frame_geometry "$main")"
check "scaled 1.5 on 800x600: larger than the screen" bash -c "[ $fw -gt 800 ] && [ $fh -gt 600 ]"
# Within a device pixel or so of the corner: a logical pixel at 1.5 is one
# or two device pixels, and the frame's edge rounds either way.
check "scaled 1.5 on 800x600: the frame's top-left on the screen, at its corner" \
    bash -c "[ $fx -ge 0 ] && [ $fy -ge 0 ] && [ $fx -le 2 ] && [ $fy -le 2 ] || { echo '   the frame stands at $fx $fy'; false; }"

echo "monitor checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
