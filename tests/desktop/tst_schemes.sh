#!/usr/bin/env bash
# The real program under the desktop's light, dark and high-contrast colour
# schemes (openbox on Xvfb): every text must read against its ground, on
# screen. The descriptions fix some grounds (the white welcome panel and
# lesson pages) and leave the text to the scheme, which in a dark scheme
# would be light grey on white. Measured on screenshot pixels: body text and
# captions at least 4.5:1, the small turned page-tab captions 3:1.
#
#   tst_schemes.sh KORVELLO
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

# A white-on-black scheme for qt6ct, in Qt's palette order (window text,
# button, light, midlight, dark, mid, text, bright text, button text, base,
# window, shadow, highlight, highlighted text, link, visited link, alternate
# base, none, tooltip base, tooltip text, placeholder).
mkdir -p "$session_dir/config/qt6ct"
colours="#ffffffff, #ff000000, #ffffffff, #ffc0c0c0, #ff808080, #ff404040, #ffffffff, #ffffffff, #ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ff00ff00, #ff202020, #ff000000, #ff000000, #ffffffff, #80ffffff"
printf '[ColorScheme]\nactive_colors=%s\ndisabled_colors=%s\ninactive_colors=%s\n' "$colours" "$colours" "$colours" \
    >"$session_dir/high-contrast.conf"
qt6ct_scheme() {
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$1" \
        >"$session_dir/config/qt6ct/qt6ct.conf"
}

# Client-area pixels of the main window: NAME X Y WIDTH HEIGHT MINIMUM.
welcome_regions="welcome panel: first line 66 90 513 25 4.5
welcome panel: editions 66 114 529 41 4.5
welcome panel: sponsorship 66 218 529 65 4.5
status bar: product 4 405 240 19 4.5"
lesson_regions="lesson tab 1, current 6 3 114 14 4.5
lesson tab 2 132 5 114 12 4.5
lesson body: first line 74 178 417 17 4.5
lesson body: paragraph 74 202 433 73 4.5
page tab Intro, current 615 30 14 40 3
page tab 1 616 84 12 42 3"

readable() { # scheme name, window, regions
    xwd -silent -id "$2" | convert xwd:- ppm:"$session_dir/shot.ppm" &&
        /usr/bin/python3 "$here/contrast.py" "$session_dir/shot.ppm" <<<"$3" | sed "s/^/   $1: /" |
        tee "$session_dir/verdicts" && ! grep -q FAIL "$session_dir/verdicts"
}

schemes=(
    "light||"
    "GTK Adwaita dark|gtk3|Adwaita:dark"
    "qt6ct darker|qt6ct|/usr/share/qt6ct/colors/darker.conf"
    "qt6ct white on black|qt6ct|$session_dir/high-contrast.conf"
)
for scheme in "${schemes[@]}"; do
    IFS='|' read -r name theme setting <<<"$scheme"
    settings=(XDG_CONFIG_HOME="$session_dir/config")
    case $theme in
        gtk3) settings+=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME="$setting") ;;
        qt6ct) settings+=(QT_QPA_PLATFORMTHEME=qt6ct) && qt6ct_scheme "$setting" ;;
    esac
    env "${settings[@]}" "$korvello" &
    pid=$!
    main=$(visible_window "Korvello DEMO") || { echo "FAIL: $name: the main window never appeared"; exit 1; }
    manager_sync "$main"
    check "$name: the welcome panel reads" readable "$name" "$main" "$welcome_regions"
    # "Enter the Lessons!": the lesson book, its tabs and the first page.
    click_in "$main" 552 320
    for _ in $(seq 600); do xwd -silent -id "$main" | convert xwd:- -crop 1x1+300+10 txt:- | grep -q '#FFFFFF' || break; sleep 0.05; done
    check "$name: the lesson reads" readable "$name" "$main" "$lesson_regions"
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=""
done

echo "colour scheme checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
