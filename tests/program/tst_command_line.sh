#!/usr/bin/env bash
# The program takes no arguments but a lone --help or --version. Run without
# any display, so that an argument that slipped through to Qt would end in the
# no-display line (status 1) instead of the answer checked here.
set -uo pipefail
korvello=$1
. "$(dirname "$0")/../checks.sh"
stdout=$(mktemp) stderr=$(mktemp)
trap 'rm -f "$stdout" "$stderr"' EXIT

answers() { # exit status, the stream that holds the one line, the line, then the arguments
    local status=$1 stream=$2 line=$3 quiet=stdout
    shift 3
    [ "$stream" = stdout ] && quiet=stderr
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$korvello" "$@" >"$stdout" 2>"$stderr"
    equals "$?" "$status" && equals "$(cat "${!stream}")" "$line" && equals "$(cat "${!quiet}")" ""
}
unexpected() { echo "korvello: unexpected argument '$1'; it takes no arguments but a lone --help or --version."; }

check "--help" answers 0 stdout \
    "Usage: korvello [--help | --version]; shows the Korvello DEMO guitar lessons and takes no other arguments." --help
check "--version" answers 0 stdout "korvello 1.0" --version
# Qt's own options would mirror the texts, read a style sheet, choose a
# platform or place the window; none of them reaches Qt.
check "-reverse" answers 2 stderr "$(unexpected -reverse)" -reverse
check "-stylesheet FILE" answers 2 stderr "$(unexpected -stylesheet)" -stylesheet /etc/hostname
check "-platform offscreen" answers 2 stderr "$(unexpected -platform)" -platform offscreen
check "-geometry" answers 2 stderr "$(unexpected -geometry)" -geometry 100x100+0+0
check "a word" answers 2 stderr "$(unexpected lesson)" lesson
check "-h" answers 2 stderr "$(unexpected -h)" -h
check "an empty argument" answers 2 stderr "$(unexpected '')" ''
# After --help or --version the next word is the wrong one.
check "--help -reverse" answers 2 stderr "$(unexpected -reverse)" --help -reverse
check "--version --help" answers 2 stderr "$(unexpected --help)" --version --help
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
