#!/usr/bin/env bash
# The build's Authenticode signing, with a throwaway certificate: korvello.exe
# signed by packaging/windows/sign.sh, an installer made and signed by the
# build's make-installer.sh, and the uninstaller that installer writes under
# Wine, each verified against the certificate; a changed byte breaks the
# signature.
#
#   tst_windows_signing.sh EXE MAKE_INSTALLER SIGN RUN_TREE
set -uo pipefail
exe=$1 make_installer=$2 sign=$3 run_tree=$4
# shellcheck source=../checks.sh
. "$(dirname "$0")/../checks.sh"
# shellcheck source=/dev/null
. "${KORVELLO_WINE_SESSION:?ctest names the Wine session}/session.env"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Korvello signing test" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
signed() { osslsigncode verify -CAfile "$work/certificate.pem" -in "$1" >"$work/verify.log" 2>&1 ||
    { echo "   $(grep -m1 -iE 'fail|error' "$work/verify.log")"; return 1; }; }

cp "$exe" "$work/korvello.exe"
bash "$sign" "$work/certificate.pem" "$work/key.pem" "$work/korvello.exe"
check "korvello.exe signed" signed "$work/korvello.exe"
bash "$make_installer" "$work/korvello.exe" "$work/korvello-setup.exe" "$work/certificate.pem" "$work/key.pem" >/dev/null
check "the installer signed" signed "$work/korvello-setup.exe"

folder_path='C:\KorvelloSigned'
folder=$(winepath -u "$folder_path")
wine "$work/korvello-setup.exe" /S "/D=$folder_path"
check "the installed korvello.exe signed" signed "$folder/korvello.exe"
check "the uninstaller signed" signed "$folder/uninstall.exe"
wine "$run_tree" "\"$folder_path\\uninstall.exe\" /S"

# One byte of the code changed: the signature no longer holds.
cp "$work/korvello.exe" "$work/changed.exe"
printf '\x90' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
check "a changed byte breaks the signature" bash -c "! osslsigncode verify -CAfile '$work/certificate.pem' -in '$work/changed.exe' >/dev/null 2>&1"

echo "signing checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
