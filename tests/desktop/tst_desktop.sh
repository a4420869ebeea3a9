#!/usr/bin/env bash
# The real program on a real X server with a window manager: what only a
# desktop shows. Frames, taskbar hints, centring by the outer frame, keyboard
# focus on the borderless page, and the end of the run when the main window
# is closed. It waits out the splash's real five seconds.
set -uo pipefail
korvello=$1
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
[ -n "${DISPLAY:-}" ] || { echo "FAIL: needs DISPLAY, an X server with a window manager"; exit 1; }

# shellcheck source=../checks.sh
. "$(dirname "$0")/../checks.sh"
visible_window() { # the id of the visible window with this exact title; generous waits for a loaded machine
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
client_geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x, y, w, h}'; }
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,; }
has_state() { xprop -id "$1" _NET_WM_STATE | grep -q "$2"; }
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q "$2"; }
near() { [ $(( $1 - $2 )) -le 1 ] && [ $(( $2 - $1 )) -le 1 ] || { echo "   got $1, want $2 within a pixel"; return 1; }; }

read -r screen_w screen_h < <(xwininfo -root | awk '/Width/{w=$NF} /Height/{h=$NF} END{print w, h}')
"$korvello" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

splash=$(visible_window Form2) || { echo "FAIL: the splash window never appeared"; exit 1; }
check "splash: centred, 394x294, no frame" equals "$(client_geometry "$splash")" \
    "$(( (screen_w - 394) / 2 )) $(( (screen_h - 294) / 2 )) 394 294"
check "splash: no taskbar entry" has_state "$splash" _NET_WM_STATE_SKIP_TASKBAR
check "splash: no window manager frame" equals "$(extents "$splash")" "0 0 0 0"

main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
check "splash gone once the main window shows" gone Form2
read -r left right top bottom <<<"$(extents "$main")"
read -r x y w h <<<"$(client_geometry "$main")"
check "main: a frame with a title bar" test "$top" -gt "$left"
check "main: 633x427 client" equals "$w $h" "633 427"
check "main: outer frame centred horizontally" near $(( x - left )) $(( (screen_w - w - left - right) / 2 ))
check "main: outer frame centred vertically" near $(( y - top )) $(( (screen_h - h - top - bottom) / 2 ))
check "main: in the taskbar" bash -c "! xprop -id $main _NET_WM_STATE | grep -q SKIP_TASKBAR"
check "main: can be minimized" allowed "$main" _NET_WM_ACTION_MINIMIZE
check "main: cannot be maximized" bash -c "! xprop -id $main _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
check "main: cannot be resized" bash -c "! xprop -id $main _NET_WM_ALLOWED_ACTIONS | grep -q RESIZE"

# The sponsorship banner: 2-pixel strip border plus its place on the strip.
xdotool mousemove $(( x + 498 + 60 )) $(( y + 362 + 12 )) click 1
page=$(visible_window Form3) || { echo "FAIL: the sponsorship page never appeared"; exit 1; }
check "main hidden while the page shows" gone "Korvello DEMO"
read -r px py pw ph <<<"$(client_geometry "$page")"
check "page: 393x294, no frame" equals "$pw $ph $(extents "$page")" "393 294 0 0 0 0"
check "page: centred" near "$px" $(( (screen_w - 393) / 2 ))
check "page: no taskbar entry" has_state "$page" _NET_WM_STATE_SKIP_TASKBAR
xdotool key --clearmodifiers Return # "OK" has the keyboard focus
main_again=$(visible_window "Korvello DEMO") || true
check "Return on OK brings the main window back where it was" equals "$(client_geometry "${main_again:-0}")" "$x $y $w $h"
check "the page is gone" gone Form3

# A second visit after the screen shrank: built afresh and centred on the
# new size. Xvfb offers only its own size, so a smaller mode is added.
xrandr --newmode 640x480 25.175 640 656 752 800 480 490 492 525 2>/dev/null
xrandr --addmode screen 640x480 2>/dev/null
xrandr --output screen --mode 640x480
sleep 0.3
xdotool mousemove $(( x + 498 + 60 )) $(( y + 362 + 12 )) click 1
page=$(visible_window Form3) || { echo "FAIL: the sponsorship page never appeared again"; }
check "page: centred again on the smaller screen" equals "$(client_geometry "${page:-0}")" "124 93 393 294"
xdotool key --clearmodifiers Return
visible_window "Korvello DEMO" >/dev/null
xrandr --output screen --mode "${screen_w}x${screen_h}"

xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key --clearmodifiers alt+F4
for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
if kill -0 $pid 2>/dev/null; then
    check "closing the main window ends the run" false
else
    wait $pid
    check "closing the main window ends the run" equals "$?" 0
fi

echo "desktop checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
