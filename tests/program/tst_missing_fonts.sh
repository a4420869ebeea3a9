#!/usr/bin/env bash
# With the fonts that stand in for the described faces missing, the program
# says in one line which Debian package to install, and runs on to its
# main window. Each run gets a fontconfig configuration of its own that
# lists only the folders given, on an X server of this test's own.
set -uo pipefail
korvello=$1
. "$(dirname "$0")/../checks.sh"
# shellcheck source=../desktop/session.sh
. "$(dirname "$0")/../desktop/session.sh"
# shellcheck source=../desktop/windows.sh
. "$(dirname "$0")/../desktop/windows.sh"
work=$(mktemp -d)
trap 'session_stop; rm -rf "$work"' EXIT
trap 'exit 1' TERM INT
session_start none || { echo "FAIL: the X server did not start"; exit 1; }
export QT_QPA_PLATFORM=xcb

fonts() { # name, then the font folders it holds
    local name=$1
    shift
    {
        echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
        for folder in "$@"; do echo "<dir>$folder</dir>"; done
        # A cache of its own: a folder's cache keeps the families as its
        # scan read them.
        echo "${renamed:-}<cachedir>$work/cache-$name</cachedir></fontconfig>"
    } >"$work/$name.conf"
    echo "$work/$name.conf"
}

# A font read under another family's name as its folder is scanned.
read_as() { # family, the name it is read as
    echo "<match target=\"scan\"><test name=\"family\"><string>$1</string></test>\
<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>$2</string></edit></match>"
}

# The program's own lines on standard error: it looks the fonts up while the
# splash shows, so a line wanted is waited for; that none comes is known once
# the main window is shown.
says() { # fontconfig file, then the lines wanted
    local config=$1 want=$2 pid shown=yes
    FONTCONFIG_FILE=$config "$korvello" 2>"$work/stderr" &
    pid=$!
    visible_window Form2 >/dev/null || shown=no
    if [ -n "$want" ]; then
        for _ in $(seq 600); do grep -q '^korvello:' "$work/stderr" && break; sleep 0.05; done
    else
        visible_window "Korvello DEMO" >/dev/null || shown=no
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    equals "$shown" yes && equals "$(grep '^korvello:' "$work/stderr")" "$want"
}

liberation=/usr/share/fonts/truetype/liberation2
dejavu=/usr/share/fonts/truetype/dejavu
texgyre=/usr/share/texmf/fonts/opentype/public/tex-gyre
both="korvello: the fonts Liberation Sans and TeX Gyre Adventor are not installed, so texts will not look as \
designed; install the Debian packages fonts-liberation2 and fonts-texgyre."

check "every stand-in installed: nothing said" says "$(fonts all "$liberation" "$texgyre" "$dejavu")" ""
check "no fonts at all: both packages named" says "$(fonts none)" "$both"
check "only DejaVu: both packages named" says "$(fonts dejavu "$dejavu")" "$both"
check "Liberation without TeX Gyre: fonts-texgyre named" says "$(fonts liberation "$liberation" "$dejavu")" \
    "korvello: the font TeX Gyre Adventor is not installed, so texts will not look as designed; install the \
Debian package fonts-texgyre."
# The described sans-serif faces themselves, their stand-in missing.
check "Arial and MS Sans Serif themselves, no Liberation Sans: nothing said" says \
    "$(renamed="$(read_as "Liberation Sans" Arial)$(read_as "DejaVu Sans" "MS Sans Serif")" \
        fonts described "$liberation" "$texgyre" "$dejavu")" ""
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
