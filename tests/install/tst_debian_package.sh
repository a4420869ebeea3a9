#!/usr/bin/env bash
# The Debian package as `cpack -G DEB` makes it, built into a scratch folder:
# its fields, the run-time dependencies that linking does not reveal, and the
# same files as `cmake --install`.
set -uo pipefail
build=$1
expected=$(dirname "$0")/installed-files.txt

# shellcheck source=../checks.sh
. "$(dirname "$0")/../checks.sh"
depends_on() { echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1" || { echo "   Depends: $depends"; return 1; }; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
deb=$(echo "$out"/korvello_*.deb)
[ -f "$deb" ] || { echo "FAIL: no korvello_*.deb in $(ls "$out")"; exit 1; }

check "package name, version and architecture" equals "$(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ')" \
    "Package: korvello Version: 1.0 Architecture: $(dpkg --print-architecture) "
depends=$(dpkg-deb -f "$deb" Depends)
# Linked: found by dpkg-shlibdeps. The xcb platform plugin is in libqt6gui6.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libxcb1 libstdc++6 libc6; do
    check "depends on $package" depends_on "$package"
done
# Not linked: the faces the windows ask for.
for package in fonts-liberation2 fonts-texgyre; do
    check "depends on $package" depends_on "$package"
done
check "no build-time music font" bash -c "! echo '$depends' | grep -q lilypond"
check "the same files as cmake --install" equals \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | LC_ALL=C sort)" "$(LC_ALL=C sort "$expected")"
check "the program is executable, owned by root" bash -c "dpkg-deb -c '$deb' | grep -q '^-rwxr-xr-x root/root .* ./usr/bin/korvello\$'"

echo "package checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
