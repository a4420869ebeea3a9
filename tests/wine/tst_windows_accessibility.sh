#!/usr/bin/env bash
# korvello.exe under Wine read by a screen reader's client over MSAA
# (msaa_client.exe), on the Wine session's desktop: the welcome panel's text,
# no text with a default action, the banner where the screen shows it, each
# object's parent the one it lies in; "Enter the Lessons!" pressed by its
# default action; the lesson book's five lesson tabs, each selectable,
# "Lesson 1" selected, and the page's text; the status bar's product line;
# the object with the keyboard; a Tab's move of the keyboard to the pager's
# first page told to a screen reader's focus events; the sponsorship banner
# named and pressed by its default action, the page's "OK" told as taking
# the keyboard, and the sponsorship page read in turn.
# Every step waits until the tree shows what it should, or the event comes,
# never a guessed time.
#
#   tst_windows_accessibility.sh KORVELLO.EXE MSAA_CLIENT.EXE
set -uo pipefail
korvello=$1 client=$2
here=$(dirname "$0")
# shellcheck source=../checks.sh
. "$here/../checks.sh"
# shellcheck source=../desktop/session.sh
. "$here/../desktop/session.sh"
# shellcheck source=../desktop/windows.sh
. "$here/../desktop/windows.sh"
# shellcheck source=/dev/null
. "${KORVELLO_WINE_SESSION:?ctest names the Wine session}/session.env"

tree=$(mktemp)
# The tree of the shown window titled $1, in $tree; with $2, the default
# action of the object so named done, or with --focused the tree from the
# object that has the keyboard.
read_tree() { bash "$here/run.sh" "$client" "$@" >"$tree" 2>/dev/null; }
# The focus events told while the object named $2 is pressed (or with
# --tab, while Tab is pressed on the keyboard), until one names an object
# in a client area (msaa_client waits up to 10 s): the last matches $3.
focus_told() { # title, name or --tab, pattern
    read_tree "$1" "$2" --focus-told && grep '^focus told' "$tree" | tail -n1 | grep -qE -- "$3" ||
        { echo "   told:"; grep '^focus told' "$tree" | sed 's/^/   | /' | cut -c1-200; return 1; }
}
# The tree read until it holds every line pattern given (grep -E), for up to
# 30 s: the program answers between its own events, so every change shows a
# little later. Prints the last tree read when it never does.
until_read() { # title [--focused], patterns...
    local from=("$1") pattern missing deadline=$((SECONDS + 30))
    shift
    [ "$1" = --focused ] && { from+=("$1"); shift; }
    while [ "$SECONDS" -lt "$deadline" ]; do
        missing=""
        if read_tree "${from[@]}"; then
            for pattern in "$@"; do
                grep -qE -- "$pattern" "$tree" || { missing=$pattern; break; }
            done
            [ -z "$missing" ] && return 0
        fi
        sleep 0.1
    done
    echo "   missing: ${missing:-the window}"
    sed 's/^/   | /' "$tree" | cut -c1-200
    return 1
}
excerpt() { # the lines of the last tree that match, as the log shows them
    grep -E -- "$1" "$tree" | sed 's/^/   > /' | cut -c1-160
}

bash "$here/run.sh" "$korvello" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -f "$tree"' EXIT

# --- The welcome panel -----------------------------------------------------
check "the main window's client area is read, the welcome text in it" until_read "Korvello DEMO" \
    '^client "Korvello DEMO"' '^ +static text "Welcome!"' \
    '^ +static text "Consequently a Version 2\.0 will be released with 5 more lessons\."' \
    '^ +push button "Enter the Lessons!" \[.*focusable.*\] action=Press'
excerpt 'Welcome!|Enter the Lessons'
check "the lesson book under the panel is not read" bash -c "! grep -qE 'page tab|\"Lesson 1\"' '$tree'"
check "the status bar reads its product line, then the time" bash -c "grep -A4 -E '^ +status bar' '$tree' |
    grep -A3 -E '^ +static text \"Electric Korvello v1\.0 \(DEMO\)\"' | grep -qE '^ +static text \"[0-9]{1,2}:[0-9]{2}'"
excerpt 'status bar|Electric Korvello'
check "the sponsorship banner: a named graphic in the banner strip, pressed by its default action" grep -qE \
    '^ +graphic "Sponsorship banner" \[.*focusable.*\] action=Press' "$tree"
excerpt 'graphic "Sponsorship banner"'
# Where a screen reader is told an object lies is the screen's: the banner,
# 121x25 at 498,362 of the client area (496,8 in the strip, past its 2-pixel
# edge), where the main window's client area stands.
read -r client_x client_y _ <<<"$(client_geometry "$(visible_window "Korvello DEMO")")"
check "the banner's place read on the screen, where the window shows it" grep -qE \
    "^ +graphic \"Sponsorship banner\" .*@$((client_x + 498)),$((client_y + 362)) 121x25\$" "$tree"
check "no text has a default action" bash -c "! grep -qE '^ +static text .*action=' '$tree'"
check "every object names as its parent the object it lies in" bash -c "! grep -q 'parent told:' '$tree'"
excerpt 'parent told:'

# --- The lesson book -------------------------------------------------------
check "\"Enter the Lessons!\" by its default action" read_tree "Korvello DEMO" "Enter the Lessons!"
check "the lesson book: five lesson tabs, \"Lesson 1\" selected, and the page's text" until_read "Korvello DEMO" \
    '^ +page tab list' '^ +page tab "Lesson 1" \[[^]]*selected[^]]*\] action=Switch' \
    '^ +page tab "Lesson 5" \[' '^ +static text "Welcome to our first lesson!"'
check "  ... every lesson tab selectable" \
    equals "$(grep -cE '^ +page tab "Lesson [0-9]" \[[^]]*selectable' "$tree")" 5
check "  ... no other lesson tab selected" \
    equals "$(grep -cE '^ +page tab "Lesson [0-9]" \[[^]]*selected' "$tree")/$(grep -cE '^ +page tab "Lesson' "$tree")" "1/5"
check "  ... the welcome panel gone" bash -c "! grep -q '\"Welcome!\"' '$tree'"
excerpt 'page tab "Lesson|Welcome to our'
# The keyboard started on the banner strip, past the lesson book beneath the
# welcome panel, and stays there when the panel goes.
check "the object with the keyboard is the banner strip, with the banner in it" \
    until_read "Korvello DEMO" --focused '^graphic "Banner strip: [^"]*" \[[^]]*focused' '^  graphic "Sponsorship banner"'
excerpt '^graphic|^  graphic'
# The program tells a screen reader where the keyboard went, which lies
# inside its one window: the pager's first page, next after the banner strip
# in the tab order, a pane of 593x313 pixels at 96 dpi.
check "Tab: the move to the pager's first page told as a focus event" \
    focus_told "Korvello DEMO" --tab '^focus told: pane "" \[[^]]*focused[^]]*\] @-?[0-9]+,-?[0-9]+ 593x313$'
excerpt '^focus told'

# --- The sponsorship page --------------------------------------------------
check "the sponsorship banner by its default action: the page's \"OK\" told as taking the keyboard" \
    focus_told "Korvello DEMO" "Sponsorship banner" '^focus told: push button "OK" \[[^]]*focused'
excerpt '^focus told'
check "the sponsorship page is read: its picture's notice and its \"OK\"" until_read "Sponsorship page - Korvello DEMO" \
    '^client "Sponsorship page"' \
    '^ +graphic "Sponsorship page" .*description=".*For SPONSORSHIP details contact sponsoring@example\.com' \
    '^ +push button "OK" .*action=Press'
excerpt '.'
check "the main window hidden meanwhile" wait_gone "Korvello DEMO"
check "\"OK\" by its default action brings the main window back on the lesson book" \
    read_tree "Sponsorship page - Korvello DEMO" "OK"
check "  ... on the same page" until_read "Korvello DEMO" '^ +page tab "Lesson 1" \[[^]]*selected' \
    '^ +static text "Welcome to our first lesson!"'

# Closed as a user closes it, so that no window of it is left for the next
# test on this desktop.
main=$(visible_window "Korvello DEMO") && wmctrl -i -c "$main"
wait_exit "$pid"
check "the program ends" equals "$status" 0
[ "$status" = running ] || pid=""
echo "Windows accessibility checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
