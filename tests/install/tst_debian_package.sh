#!/usr/bin/env bash
# The Debian package as dpkg-buildpackage makes it from a clean copy of this
# tree (its own tests left out, as they run in the build folder): its fields,
# the run-time dependencies that linking does not reveal, the same files as
# `cmake --install` plus the Debian documentation, and not a single lintian
# tag, pedantic and informational ones included. Then, as root (or through
# sudo without a password), apt installs it: the program starts from PATH,
# and purging it leaves none of its files behind.
set -uo pipefail
source=$1
expected=$(dirname "$0")/installed-files.txt

# shellcheck source=../checks.sh
. "$(dirname "$0")/../checks.sh"
depends_on() { echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1" || { echo "   Depends: $depends"; return 1; }; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/korvello"
git -C "$source" ls-files -z --cached --others --exclude-standard | (cd "$source" && tar --null -T - -cf -) | tar -xf - -C "$out/korvello" \
    || { echo "FAIL: copying the tree's files from $source"; exit 1; }
(cd "$out/korvello" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 \
    || { tail -n 40 "$out/build.log"; echo "FAIL: dpkg-buildpackage -us -uc -b"; exit 1; }
deb=$(echo "$out"/korvello_*.deb)
[ -f "$deb" ] || { echo "FAIL: no korvello_*.deb in $(ls "$out")"; exit 1; }

check "package name, version, architecture and section" equals "$(dpkg-deb -f "$deb" Package Version Architecture Section | tr '\n' ' ')" \
    "Package: korvello Version: 1.0 Architecture: $(dpkg --print-architecture) Section: education "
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
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' <<<"$listing")
# The manual page compressed, and what Debian adds: the licences and the change log.
check "the same files as cmake --install, and the copyright and change log" equals "$(LC_ALL=C sort <<<"$files")" \
    "$( (sed 's:^usr/share/man/.*:&.gz:' "$expected"; printf '%s\n' usr/share/doc/korvello/copyright usr/share/doc/korvello/changelog.gz) | LC_ALL=C sort)"
check "the program is executable, owned by root" grep -q '^-rwxr-xr-x root/root .* ./usr/bin/korvello$' <<<"$listing"
tags=$(lintian --pedantic --display-info --display-experimental "$out"/korvello_*.changes 2>"$out/lintian.err")
check "lintian --pedantic --display-info finds nothing" equals "$tags" ""
check "lintian ran" equals "$(grep -v 'running with root privileges' "$out/lintian.err")" ""

# Installing and purging change the machine: only as root, and only where
# korvello is not installed already.
as_root=""
[ "$(id -u)" = 0 ] || as_root="sudo -n"
if ! $as_root true 2>/dev/null; then
    echo "SKIP: installing the package needs root, or sudo without a password"
elif dpkg-query -W -f='${db:Status-Abbrev}' korvello 2>/dev/null | grep -q '^.i'; then
    echo "SKIP: installing the package: korvello is installed on this machine already"
else
    installed() { dpkg-query -W -f='${db:Status-Abbrev}' korvello 2>/dev/null | grep -q '^ii'; }
    apt() { DEBIAN_FRONTEND=noninteractive $as_root apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@" >>"$out/apt.log" 2>&1; }
    apt install --no-install-recommends "$deb" || cat "$out/apt.log"
    check "apt-get installs the package" installed
    check "the program is on PATH" equals "$(command -v korvello)" /usr/bin/korvello
    # Without a display it gets as far as main: every library it links loaded.
    check "the program starts from PATH" equals "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM korvello 2>&1)" \
        "korvello: no display to show windows on; start it on a desktop, or without one as \`xvfb-run -a korvello\`."
    check "man finds the manual page" equals "$(man -w korvello 2>&1)" /usr/share/man/man1/korvello.1.gz
    apt purge korvello || cat "$out/apt.log"
    check "apt-get purge removes the package" bash -c "! dpkg-query -W -f='\${db:Status-Abbrev}' korvello 2>/dev/null | grep -q '^.[^n]'"
    check "purging leaves none of its files" equals "$(while read -r f; do [ -e "/$f" ] && echo "/$f"; done <<<"$files")" ""
    check "purging leaves no documentation folder" test ! -e /usr/share/doc/korvello
fi

echo "package checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
