#!/usr/bin/env bash
# `cmake --install` into a scratch folder, as the package installs under /usr:
# exactly the expected files, a desktop entry and AppStream metadata that the
# freedesktop and AppStream validators accept without a single remark, the
# icon at every size the theme folders name, and a manual page that man reads
# without a warning.
set -uo pipefail
build=$1
expected=$(dirname "$0")/installed-files.txt

# shellcheck source=../checks.sh
. "$(dirname "$0")/../checks.sh"
# No issue lines at all, pedantic hints included.
validates_cleanly() {
    local out rc
    out=$("$@" 2>&1); rc=$?
    [ $rc = 0 ] && ! echo "$out" | grep -Eq '^ *[EWIP]: ' || { echo "$out" | sed 's/^/   /'; return 1; }
}
entry() { sed -n "s/^$1=//p" "$desktop"; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

check "exactly the expected files" equals "$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)" "$(LC_ALL=C sort "$expected")"

desktop=$(echo "$root"/usr/share/applications/*.desktop)
metainfo=$(echo "$root"/usr/share/metainfo/*.metainfo.xml)
id=$(basename "$desktop" .desktop)
check "desktop entry passes desktop-file-validate" validates_cleanly desktop-file-validate "$desktop"
check "metainfo passes appstreamcli validate --pedantic" validates_cleanly appstreamcli validate --pedantic --no-net "$metainfo"
# The tree check ties the metadata to its desktop entry.
check "installed tree passes appstreamcli validate-tree --pedantic" validates_cleanly appstreamcli validate-tree --pedantic --no-net "$root"
check "metainfo file, component id and desktop entry share one id" \
    equals "$(basename "$metainfo" .metainfo.xml) $(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")" "$id $id"

check "desktop entry: name" equals "$(entry Name)" "Korvello DEMO"
check "desktop entry: categories" equals "$(entry Categories)" "Education;Music;"
check "desktop entry: starts the installed program" test -x "$root/usr/bin/$(entry Exec)"
check "desktop entry: the window's class, so a desktop matches window to entry" equals "$(entry StartupWMClass)" korvello
icon=$(entry Icon)
for size in 16 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    check "icon $icon at ${size}x${size}: a PNG of that size with alpha" \
        equals "$(identify -format '%m %wx%h %A' "$png" 2>&1)" "PNG ${size}x${size} True"
done

page=$root/usr/share/man/man1/korvello.1
check "manual page: man -l reads it without a warning" equals "$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)" ""
manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
check "manual page: names the program and what it is" grep -q '^ *korvello - demonstration edition of an electric-guitar lesson course$' <<<"$manual"
for option in --help --version; do
    check "manual page: the option $option" grep -q "^ *$option\b" <<<"$manual"
done

echo "install checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
