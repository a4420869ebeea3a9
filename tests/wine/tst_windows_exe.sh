#!/usr/bin/env bash
# korvello.exe as Windows' loader sees it, read from its headers on the build
# machine: a 64-bit GUI program that needs no DLL but Windows' own (the C++
# runtime, libgcc and winpthreads linked in), loaded at a random address
# anywhere in the 64-bit space (ASLR, high entropy) with data that cannot be
# executed (NX), aware of terminal services (a remote desktop session gives it
# no compatibility shims), and no link time in its header, so two builds can be the
# same bytes.
#
#   tst_windows_exe.sh EXE OBJDUMP
set -uo pipefail
exe=$1
objdump=$2
# shellcheck source=../checks.sh
. "$(dirname "$0")/../checks.sh"

# DLLs that every Windows 10 and 11 has in System32. A Windows DLL the
# program starts to use belongs here; a DLL of a compiler's runtime never.
windows_dlls="kernel32 user32 gdi32 comctl32 uxtheme shcore msvcrt advapi32 shell32 shlwapi ole32 oleaut32 oleacc
    comdlg32 dwmapi imm32 winmm version gdiplus msimg32 usp10 dwrite d2d1 ntdll"
windows_dlls=" $(tr -s ' \n' '  ' <<<"$windows_dlls")"

# objdump writes the link time in the local time zone: in UTC, a time of 0
# reads as the epoch itself, wherever the test runs.
headers=$(TZ=UTC0 "$objdump" -p "$exe") || { echo "FAIL: $objdump cannot read $exe"; exit 1; }

only_windows_dlls() {
    local dll name ok=0
    for dll in $(sed -n 's/^\s*DLL Name: //p' <<<"$headers"); do
        name=$(tr '[:upper:]' '[:lower:]' <<<"${dll%.*}")
        [[ $windows_dlls == *" $name "* ]] || { echo "   imports $dll, not one of Windows' own"; ok=1; }
    done
    return $ok
}
check "imports something" grep -q 'DLL Name:' <<<"$headers"
check "imports only Windows' own DLLs" only_windows_dlls
check "64-bit" grep -q '^Magic\s*020b\s*(PE32+)' <<<"$headers"
check "a GUI program: Windows subsystem, no console" grep -q '^Subsystem\s*00000002\s*(Windows GUI)' <<<"$headers"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT TERMINAL_SERVICE_AWARE; do
    check "DllCharacteristics $flag" grep -Eq "^\s+$flag\s*$" <<<"$headers"
done
relocatable() { ! grep -q '^\s*relocations stripped' <<<"$headers"; }
check "relocations kept for ASLR" relocatable
check "no link time in the header" grep -Eq '^Time/Date\s+(Thu Jan  1 00:00:00 1970|0+)$' <<<"$headers"

echo "exe checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
