#!/usr/bin/env bash
# korvello.exe under Wine at the desktop scales of 125%, 150% and 200%
# (Wine's LogPixels) on an 800x600 screen, and of 175% on a wide and short
# 1366x768 one: each window drawn at its monitor's scale where it fits the
# screen, at the largest scale below that fits where it does not, across
# and down, so that the main window is whole and every control in reach; at
# 200% each pixel of a picture a block of 2x2 device pixels, none stretched
# unevenly; the window's big icon at the monitor's scale.
# Each scale needs a Wine server started with it: a session of its own, on a
# copy of the shared session's prefix.
#
#   tst_windows_scale.sh KORVELLO.EXE KEEP_DESKTOP.EXE PICTURES_FOLDER
set -uo pipefail
korvello=$1 keep_desktop=$2 pictures=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=../desktop/session.sh
. "$here/../desktop/session.sh"
# shellcheck source=../desktop/windows.sh
. "$here/../desktop/windows.sh"
shared=${KORVELLO_WINE_SESSION:?ctest names the Wine session}

# Device pixels of a 96-dpi length drawn at `dpi`, halves away from zero.
scaled() { echo $((($1 * $2 + 48) / 96)); }
# The splash's client area shows its picture's part (the window's 394x294
# of the file) with each pixel doubled both ways, equal to the file's part
# enlarged by 2 without smoothing.
splash_doubled() { # window expected-png
    [ "$(xwd -silent -id "$1" | convert xwd:- -crop 788x588+0+0 +repage png:- |
        compare -metric AE png:- "$2" null: 2>&1)" = 0 ]
}
# The outer frame wholly on the screen.
on_screen() { # x y width height
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$screen_w" ] && [ $(($2 + $4)) -le "$screen_h" ] ||
        { echo "   frame $1,$2 ${3}x$4 leaves the ${screen_w}x$screen_h screen"; return 1; }
}

# The screen, LogPixels, the splash's scale, the main window's scale.
while read -r screen dpi splash_dpi main_dpi; do
    screen_w=${screen%x*} screen_h=${screen#*x}
    folder=$(mktemp -d)
    cp -a "$shared/prefix" "$folder/prefix"
    WINEPREFIX=$folder/prefix WINEDEBUG=-all wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$dpi" /f >/dev/null 2>&1
    WINEPREFIX=$folder/prefix wineserver -w
    if ! bash "$here/session.sh" start "$folder" "$keep_desktop" "$screen"; then
        echo "FAIL: no Wine session at $dpi dpi"
        failures=$((failures + 1))
        rm -rf "$folder"
        continue
    fi
    (
        # shellcheck source=/dev/null
        . "$folder/session.env"
        wine "$korvello" &
        pid=$!
        trap 'kill $pid 2>/dev/null' EXIT
        failures=0
        splash=$(visible_window Form2) || { echo "FAIL: $dpi dpi: the splash never appeared"; exit 1; }
        w=$(scaled 394 "$splash_dpi") h=$(scaled 294 "$splash_dpi")
        check "$dpi dpi: the splash at $splash_dpi dpi, centred" equals "$(client_geometry "$splash")" \
            "$(((screen_w - w + 1) / 2)) $(((screen_h - h + 1) / 2)) $w $h"
        if [ "$splash_dpi" = 192 ]; then
            convert "$pictures/SplashPicture.bmp" -crop 394x294+0+0 +repage -scale 200% "$folder/doubled.png"
            check "$dpi dpi: the splash picture in 2x2 blocks, each its file's pixel" \
                session_wait_for splash_doubled "$splash" "$folder/doubled.png"
        fi
        main=$(visible_window "Korvello DEMO") || { echo "FAIL: $dpi dpi: the main window never appeared"; exit 1; }
        check "$dpi dpi: the main window's client area at $main_dpi dpi" equals \
            "$(client_geometry "$main" | cut -d' ' -f3-)" "$(scaled 633 "$main_dpi") $(scaled 427 "$main_dpi")"
        check "$dpi dpi: the main window whole on the screen" on_screen $(frame_geometry "$main")
        # The desktop draws the window's icons at the monitor's scale: the
        # big one 32 pixels at 96 dpi, as Wine hands it to the manager.
        big=$(scaled 32 "$dpi")
        check "$dpi dpi: the window's big icon at the monitor's scale, ${big}x$big" bash -c \
            "xprop -id $main _NET_WM_ICON | grep -q 'Icon ($big x $big)'"
        # "Enter the Lessons!" where it is drawn: the lesson tabs' strip,
        # white under the welcome panel, shows in the buttons' face.
        click_in "$main" "$(scaled 554 "$main_dpi")" "$(scaled 322 "$main_dpi")"
        uncovered() {
            [ "$(xwd -silent -id "$1" | convert xwd:- -crop "1x1+$(scaled 600 "$main_dpi")+$(scaled 15 "$main_dpi")" \
                +repage -depth 8 -format '%[hex:p{0,0}]' info:)" != FFFFFF ]
        }
        check "$dpi dpi: Enter the Lessons! where it is drawn" session_wait_for uncovered "$main"
        wmctrl -i -c "$main"
        wait_exit "$pid"
        check "$dpi dpi: the manager's close ends the program" equals "$status" 0
        [ "$status" = running ] || pid=""
        exit $failures
    )
    failures=$((failures + $?))
    bash "$here/session.sh" stop "$folder"
    rm -rf "$folder"
done <<'SCALES'
800x600 120 120 120
800x600 144 144 120
800x600 192 192 120
1366x768 168 168 144
SCALES
echo "Windows scale checks: $failures failing"
[ "$failures" = 0 ]
