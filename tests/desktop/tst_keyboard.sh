#!/usr/bin/env bash
# The keyboard and the pointer as a user meets them on a real X server with
# openbox: Tab by real key presses, past the lesson book beneath the
# welcome panel, to the sponsorship banner, which shows a focus mark on
# screen; Space on it opens the sponsorship page, Return on
# "OK" brings the main window back; a real double-click on "Enter the
# Lessons!" where it lies over the first page's ">>" leaves the book on the
# introduction, and one on ">>" turns two pages. Pages are told apart by
# their pixels: the page shown after a double-click must look as the page
# chosen afterwards by its own tab.
#
#   tst_keyboard.sh KORVELLO
set -uo pipefail
korvello=$1
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=windows.sh
. "$here/windows.sh"

session_start openbox 800x600 || { echo "FAIL: the openbox session did not start"; exit 1; }
session_stop_at_exit
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# Waits until the pixels in the rectangle differ from $2, or equal $2 with
# "same": the program has painted the change.
painted() {
    local id=$1 want=$2 how=$3 _; shift 3
    for _ in $(seq 200); do
        if [ "$how" = same ]; then [ "$(pixels "$id" "$@")" = "$want" ] && return 0
        else [ "$(pixels "$id" "$@")" != "$want" ] && return 0; fi
        sleep 0.05
    done
    return 1
}

# Client pixels: the banner (Picture9 inside the strip's border), the
# page's upper part above its "<<" and ">>" row (where a button's focus frame
# could show), the point where "Enter the Lessons!" lies over ">>", and the
# page tabs "Intro" and "2" and the lesson tabs "Lesson 1" and "Lesson 2".
banner="121 25 498 362"
page_top="590 250 12 36"
over_next="582 330"
tab_intro="623 51" tab_2="623 158"
lesson_1="63 10" lesson_2="190 10"

# What a locked lesson looks like where the page stands, for settle below,
# from a first run: the welcome panel taken away, Lesson 2 chosen by its tab.
"$korvello" &
first=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
manager_sync "$main"
welcome=$(pixels "$main" $page_top)
click_in "$main" $over_next
painted "$main" "$welcome" changed $page_top || { echo "FAIL: Enter the Lessons! shows the introduction"; exit 1; }
intro=$(pixels "$main" $page_top)
click_in "$main" $lesson_2
painted "$main" "$intro" changed $page_top || { echo "FAIL: the Lesson 2 tab shows its notice"; exit 1; }
notice=$(pixels "$main" $page_top)
kill "$first"
wait "$first"
wait_gone "Korvello DEMO" || { echo "FAIL: the first run's window stayed"; exit 1; }

"$korvello" &
pid=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
manager_sync "$main"

# The arrows reach no lesson tab beneath the welcome panel. From the banner
# strip, where the focus starts, three Tabs go through the welcome panel and
# its button to the banner, the last in the keyboard order.
unfocused=$(pixels "$main" $banner)
xdotool key --delay 60 Right Tab Tab
check "the banner shows no mark while the focus is elsewhere" equals "$(pixels "$main" $banner)" "$unfocused"
xdotool key Tab
check "Tab to the banner: a focus mark shows on it" painted "$main" "$unfocused" changed $banner
check "Right reached no lesson beneath the welcome panel" equals "$(pixels "$main" $page_top)" "$welcome"
xdotool key space
page=$(visible_window "Sponsorship page - Korvello DEMO") && check "Space on the banner opens the sponsorship page" gone "Korvello DEMO" ||
    check "Space on the banner opens the sponsorship page" false
main=$(press_ok) || { echo "FAIL: Return on OK brings the main window back"; exit 1; }
check "Return on OK brings the main window back" true
xdotool key Tab
check "Tab from the banner: its mark goes" painted "$main" "$unfocused" same $banner

# The double-clicks, a real one each: two clicks within the desktop's
# double-click time at one point.
double_click() {
    local x y w h
    read -r x y w h <<<"$(client_geometry "$1")"
    xdotool mousemove $((x + $2)) $((y + $3)) click --repeat 2 --delay 80 1
}
# Waits until the program has handled every event sent before: Lesson 2
# shown, then Lesson 1 again, each seen on screen. The pager comes back on
# the page it was on.
settle() {
    click_in "$1" $lesson_2 && painted "$1" "$notice" same $page_top &&
        click_in "$1" $lesson_1 && painted "$1" "$notice" changed $page_top
}
# The page shown looks as it does once its own tab at $2 chose it.
is_page() {
    local now
    now=$(pixels "$1" $page_top)
    click_in "$1" $2
    painted "$1" "$now" same $page_top || { echo "   the page changed: it was another one"; return 1; }
}
double_click "$main" $over_next
if settle "$main"; then
    check "a double-click on Enter the Lessons!: the introduction, not the next page" is_page "$main" "$tab_intro"
    double_click "$main" $over_next
    settle "$main"
    check "a double-click on >>: two pages on" is_page "$main" "$tab_2"
else
    check "a double-click on Enter the Lessons! takes the welcome panel away" false
fi

echo "keyboard and pointer checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
