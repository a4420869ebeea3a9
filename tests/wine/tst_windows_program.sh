#!/usr/bin/env bash
# korvello.exe under Wine, on the Wine session's desktop (Xvfb and openbox),
# as a user meets it: the splash without a frame or taskbar entry, centred,
# handed over after its real five seconds; the main window framed, centred
# by its outer size, not maximizable; the lesson book driven by clicks where
# its buttons and tabs are drawn, each page told by the notation picture on
# screen, pixel for pixel the picture file; a locked lesson's notice; a
# visit to the sponsorship page and back; the time in the status bar; the
# window manager's close, whose exit status comes back through Wine; an
# argument other than ASCII; and a
# long short date in the user's formats, whole in its panel.
#
#   tst_windows_program.sh KORVELLO.EXE PICTURES_FOLDER WINDOW_RECT.EXE
set -uo pipefail
korvello=$1 pictures=$2 window_rect=$3
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=../desktop/session.sh
. "$here/../desktop/session.sh"
# shellcheck source=../desktop/windows.sh
. "$here/../desktop/windows.sh"
# shellcheck source=/dev/null
. "${KORVELLO_WINE_SESSION:?ctest names the Wine session}/session.env"

# The client's pixels in W H X Y, as a PNG on stdout.
client_pixels() { xwd -silent -id "$1" | convert xwd:- -crop "$2x$3+$4+$5" +repage png:-; }
# Waits until the picture file is on screen at x y of the window's client
# area, every pixel equal: the page has been turned and painted.
shows_picture() { # window picture x y
    local width height differ deadline=$((SECONDS + 20))
    read -r width height < <(identify -format '%w %h' "$pictures/$2.bmp")
    while [ "$SECONDS" -lt "$deadline" ]; do
        differ=$(client_pixels "$1" "$width" "$height" "$3" "$4" | compare -metric AE png:- "$pictures/$2.bmp" null: 2>&1)
        [ "$differ" = 0 ] && return 0
        sleep 0.05
    done
    echo "   $2 at $3,$4: $differ pixels differ from the file"
    return 1
}
# Grey levels of the client's pixels in W H X Y, one "x y level" a line.
levels() {
    client_pixels "$@" | convert png:- -colorspace Gray -depth 8 txt:- |
        sed -nE 's/^([0-9]+),([0-9]+): \(([0-9.]+).*/\1 \2 \3/p'
}
# Text ink in W H X Y: pixels much darker than the control's face.
has_ink() { levels "$@" | awk '$3 < 100 { found = 1 } END { exit !found }'; }
# All of W H X Y one colour: no page, picture or text drawn there.
plain() { [ "$(client_pixels "$@" | convert png:- -format '%k' info:)" = 1 ]; }

# The page lies inside the pager's 8-pixel margin and the page's own 2-pixel
# border: its client area starts at 10,34 of the window's (the pager stands
# 24 pixels down the lesson book). Each notation picture at its place there.
page_x=10 page_y=34
pattern() { # window, pattern number 1 to 4
    case $2 in
        1) shows_picture "$1" Pattern1Notation $((page_x + 144)) $((page_y + 104)) ;;
        2) shows_picture "$1" Pattern2Notation $((page_x + 104)) $((page_y + 104)) ;;
        3) shows_picture "$1" Pattern3Notation $((page_x + 80)) $((page_y + 80)) ;;
        4) shows_picture "$1" Pattern4Notation $((page_x + 64)) $((page_y + 88)) ;;
    esac
}
# Where the user clicks, in the main window's client area: ">>" and "<<" at
# the bottom corners of every page; the six page tabs share the 329-pixel
# strip down the pager's right edge, the five lesson tabs the 633-pixel
# strip along the book's top, each 20 pixels deep.
forward() { click_in "$1" 582 330; }
back() { click_in "$1" 30 330; }
page_tab() { click_in "$1" 623 $((24 + ($2 * 329 / 6 + ($2 + 1) * 329 / 6) / 2)); }
lesson_tab() { click_in "$1" $((($2 * 633 / 5 + ($2 + 1) * 633 / 5) / 2)) 10; }

# The command line in UTF-16, answered in UTF-8: an argument the system's
# code page could not hold comes back as typed.
answer=$(LC_ALL=C.UTF-8 bash "$here/run.sh" "$korvello" --vérsion 2>&1)
status=$?
check "an argument other than ASCII named as typed, exit status 2" equals "$status $(tr -d '\r' <<<"$answer" | grep -o "'[^']*'")" "2 '--vérsion'"

read -r screen_w screen_h <<<"$(screen_size)"
started=$(date +%s%N)
bash "$here/run.sh" "$korvello" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

splash=$(visible_window Form2) || { echo "FAIL: the splash window never appeared"; exit 1; }
check "splash: centred, 394x294" equals "$(client_geometry "$splash")" \
    "$(((screen_w - 394) / 2)) $(((screen_h - 294) / 2)) 394 294"
check "splash: no frame" equals "$(extents "$splash") $(ancestor_geometry "$splash" | cut -d' ' -f3-)" "0 0 0 0 394 294"
check "splash: no taskbar entry" has_state "$splash" _NET_WM_STATE_SKIP_TASKBAR

main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
shown_after=$((($(date +%s%N) - started) / 1000000))
check "the hand-over waits the splash's five seconds (main window after ${shown_after} ms)" test "$shown_after" -ge 5000
check "splash gone once the main window shows" gone Form2
check "main: 633x427 client" equals "$(client_geometry "$main" | cut -d' ' -f3-)" "633 427"
read -r left _ top _ <<<"$(extents "$main")"
read -r fx fy fw fh <<<"$(frame_geometry "$main")"
check "main: a frame with a title bar" test "$top" -gt "$left"
# Wine reckons the frame from its own metrics, which may differ from the
# manager's frame by a pixel each side.
check "main: outer frame centred within two pixels" test \
    $((fx - (screen_w - fw) / 2)) -ge -2 -a $((fx - (screen_w - fw) / 2)) -le 2 -a \
    $((fy - (screen_h - fh) / 2)) -ge -2 -a $((fy - (screen_h - fh) / 2)) -le 2
# By Windows' own count of the frame the centre is exact, a half pixel
# rounded down and to the right as the core rounds it.
centred_exactly() {
    local wx wy ww wh ax ay aw ah
    { read -r wx wy ww wh && read -r ax ay aw ah; } < <(bash "$here/run.sh" "$window_rect" "Korvello DEMO" | tr -d '\r')
    [ -n "${ah:-}" ] && [ "$wx $wy" = "$((ax + (aw - ww + 1) / 2)) $((ay + (ah - wh + 1) / 2))" ] ||
        { echo "   outer $wx,$wy ${ww}x$wh on the work area $ax,$ay ${aw}x$ah"; return 1; }
}
check "main: outer frame exactly centred by Windows' frame" centred_exactly
check "main: in the taskbar" bash -c "! xprop -id $main _NET_WM_STATE | grep -q SKIP_TASKBAR"
check "main: offers minimize" allowed "$main" _NET_WM_ACTION_MINIMIZE
check "main: offers no maximize" bash -c "! xprop -id $main _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE"
before=$(client_geometry "$main")
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
manager_sync "$main"
check "main: a maximize request changes nothing" equals "$(client_geometry "$main")" "$before"

# The keyboard reaches nothing the welcome panel covers: from the start,
# four Tabs and Return would have turned the hidden first page by its ">>",
# unseen, and ">>" below would then show the 2nd pattern.
xdotool key --delay 60 Tab Tab Tab Tab Return

# The lesson book: "Enter the Lessons!", then the pager by ">>", "<<" and
# its tabs.
click_in "$main" 554 322
# Under the white panel the lesson tabs' strip is white too.
uncovered() { ! plain "$1" 600 15 10 3; }
check "Enter the Lessons!: the lesson tabs uncovered" session_wait_for uncovered "$main"
forward "$main"
check ">> from the introduction, after four Tabs and Return on the welcome panel: the 1st pattern" pattern "$main" 1
forward "$main"
check ">> again: the 2nd pattern" pattern "$main" 2
back "$main"
check "<<: the 1st pattern again" pattern "$main" 1
page_tab "$main" 3
check "page tab 3: the 3rd pattern" pattern "$main" 3
page_tab "$main" 4
check "page tab 4: the 4th pattern" pattern "$main" 4

# A locked lesson: its notice (353x25 at 136,176) on an empty page.
lesson_tab "$main" 2
notice_shown() { has_ink "$1" 353 25 136 176 && plain "$1" 590 140 10 34 && plain "$1" 590 130 10 210; }
check "lesson tab 3: the notice alone on its page" session_wait_for notice_shown "$main"
lesson_tab "$main" 0
check "lesson tab 1 again: the pager on the page it was left at" pattern "$main" 4

# The sponsorship page and its "OK" (the upright button at 328,216, 33x65).
before=$(frame_geometry "$main")
if page=$(open_page "$main"); then
    check "the page: the main window hidden" wait_gone "Korvello DEMO"
    # While the main window is hidden behind it, the page is the program's
    # one way back: it takes a taskbar entry.
    check "the page: no frame, a taskbar entry" equals \
        "$(extents "$page") $(has_state "$page" SKIP_TASKBAR && echo skips-taskbar)" "0 0 0 0 "
    click_in "$page" 344 248
    if wait_gone "Sponsorship page - Korvello DEMO" && main=$(visible_window "Korvello DEMO"); then
        check "after the page: the main window's outer frame where it was" equals "$(frame_geometry "$main")" "$before"
        check "after the page: the same page of the same lesson" pattern "$main" 4
    else
        check "OK brings the main window back" false
    fi
else
    check "the banner opens the sponsorship page" false
fi

# The status bar (rows 400 to 426): panel 2 (x 250 to 500) is blank, so all
# ink from there to the time panel's right edge at x 540 is the time. Wine
# speaks US English, a 12-hour clock ("10:48 PM"). The time is whole when
# its ink is as wide as the font draws the whole text (MS Sans Serif 8.25 is
# Liberation Sans at 11 pixels under Wine), within a pixel or two, and face
# colour lies between the ink and the panel's edges on both sides.
time_ink() { # window: the ink's first and last column and the panel's edges
    levels "$1" 290 23 250 402 | awk '
        { level[$1] = level[$1] " " $3 }
        $3 < 100 { if (first == "" || $1 < first) first = $1; if ($1 > last) last = $1 }
        END {
            # A panel edge: a column of one colour, unlike the face, which
            # blank panel 2 shows at its middle.
            split(level[100], middle, " "); face = middle[10]
            for (x = 0; x < 290; x++) {
                n = split(level[x], l, " "); same = 1
                for (i = 2; i <= n; i++) if (l[i] != l[1]) same = 0
                if (same && l[1] != face) { if (first == "" || x < first) lo = x; else if (hi == "" && x > last) hi = x }
            }
            print first, last, lo, hi
        }'
}
time_whole() { # window
    local now first last lo hi width deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ]; do
        now=$(date '+%-I:%M %p')
        read -r first last lo hi <<<"$(time_ink "$1")"
        width=$(convert +antialias -density 72 -pointsize 11 -font Liberation-Sans label:"$now" -trim -format %w info:)
        [ -n "$first" ] && [ -n "$lo" ] && [ -n "$hi" ] && [ $((first - lo)) -ge 2 ] && [ $((hi - last)) -ge 2 ] &&
            [ $((last - first + 1 - width)) -ge -2 ] && [ $((last - first + 1 - width)) -le 2 ] && return 0
        sleep 0.05
    done
    echo "   \"$now\" is $width pixels wide; the ink spans x ${first:-none} to ${last:-none} in a panel from ${lo:-none} to ${hi:-none} (x from 250)"
    return 1
}
check "status bar: the time whole in its panel" time_whole "$main"

wmctrl -i -c "$main"
wait_exit "$pid"
check "the manager's close of the main window: exit status 0 through Wine" equals "$status" 0
[ "$status" = running ] || pid=""

# A long short date, "dddd, MMMM dd, yyyy": Wine reads the user's formats as
# a program starts, so a second run shows it. The date panel, the bar's last
# (its right edge at x 614), widens into the blank panel and holds the date
# whole, measured as the time is above.
intl='HKCU\Control Panel\International'
date_ink() { # window: the ink's first and last column and the date panel's edges
    levels "$1" 366 23 250 402 | awk '
        { level[$1] = level[$1] " " $3 }
        $3 < 100 { ink[$1] = 1 }
        END {
            split(level[20], middle, " "); face = middle[10]
            for (x = 0; x < 366; x++) {
                n = split(level[x], l, " "); same = 1
                for (i = 2; i <= n; i++) if (l[i] != l[1]) same = 0
                edge[x] = same && l[1] != face
            }
            hi = 364
            for (x = hi - 1; x >= 0 && !edge[x]; x--) if (ink[x]) { if (last == "") last = x; first = x }
            if (edge[hi] && x >= 0) print first, last, x, hi
        }'
}
date_whole() { # window
    local now first last lo hi width deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ]; do
        now=$(date '+%A, %B %d, %Y')
        read -r first last lo hi <<<"$(date_ink "$1")"
        width=$(convert +antialias -density 72 -pointsize 11 -font Liberation-Sans label:"$now" -trim -format %w info:)
        [ -n "$first" ] && [ -n "$lo" ] && [ $((first - lo)) -ge 2 ] && [ $((hi - last)) -ge 2 ] &&
            [ $((last - first + 1 - width)) -ge -2 ] && [ $((last - first + 1 - width)) -le 2 ] && return 0
        sleep 0.05
    done
    echo "   \"$now\" is $width pixels wide; the ink spans x ${first:-none} to ${last:-none} in a panel from ${lo:-none} to ${hi:-none} (x from 250)"
    return 1
}
wine reg add "$intl" /v sShortDate /d "dddd, MMMM dd, yyyy" /f >/dev/null 2>&1
bash "$here/run.sh" "$korvello" &
pid=$!
trap 'kill $pid 2>/dev/null; wine reg delete "$intl" /v sShortDate /f >/dev/null 2>&1' EXIT
if main=$(visible_window "Korvello DEMO"); then
    check "a long short date: whole in its widened panel" date_whole "$main"
    wmctrl -i -c "$main"
    wait_exit "$pid"
    [ "$status" = running ] || pid=""
else
    check "a long short date: the main window appears" false
fi

echo "Windows program checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
