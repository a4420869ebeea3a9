#!/usr/bin/env bash
# A change of the current tab repaints everything it changes on screen: the
# strip and the page frame's edge beneath the old and the new current tab,
# where the current tab and its page join without a line. What the program
# painted for the change must equal what it paints when the whole window is
# painted afresh: after a visit to the sponsorship page, the main window is
# shown again and paints every pixel. (An expose alone would only copy the
# program's own stored pixels back.) Pixels as the X server holds them, on
# openbox, both tab strips.
#
#   tst_tab_repaint.sh KORVELLO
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

# Waits until the pixels differ from $2: the change has been painted.
changes_from() {
    local _
    for _ in $(seq 600); do [ "$(pixels "$1" $3)" != "$2" ] && return 0; sleep 0.05; done
    return 1
}
# Waits until the pixels equal $2 again once the window was shown again and
# has painted itself afresh.
repaints_as() {
    local _
    for _ in $(seq 200); do [ "$(pixels "$1" $3)" = "$2" ] && return 0; sleep 0.05; done
    echo "   after a full repaint the pixels differ from those the tab change left"
    return 1
}

"$korvello" &
pid=$!
main=$(visible_window "Korvello DEMO") || { echo "FAIL: the main window never appeared"; exit 1; }
manager_sync "$main"
click_in "$main" 552 320 # "Enter the Lessons!"

# Each row: what, the tab's point in the client area, and the rectangle
# (W H X Y) where the tabs meet the page frame's edge, along the whole strip:
# the tabs' inner ends and the edge beneath them. (Not the captions: the
# focus mark there follows the keyboard focus, which a visit moves.)
rows=(
    "lesson tab 3|443 10|633 5 0 19"
    "lesson tab 1|63 10|633 5 0 19"
    "page tab 4|623 266|5 329 609 24"
    "page tab Intro|623 51|5 329 609 24"
)
for row in "${rows[@]}"; do
    IFS='|' read -r what point area <<<"$row"
    read -r x y <<<"$point"
    before=$(pixels "$main" $area)
    click_in "$main" "$x" "$y"
    changes_from "$main" "$before" "$area" || { check "$what: the strip changes" false; continue; }
    after=$(pixels "$main" $area)
    page=$(open_page "$main") && main=$(press_ok) || { check "$what: a visit to the sponsorship page" false; continue; }
    check "$what: what the change painted is what a full repaint paints" repaints_as "$main" "$after" "$area"
done

echo "tab repaint checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
