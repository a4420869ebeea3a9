#!/usr/bin/env bash
# Runs a Windows program under Wine, in the Wine session that the Windows
# build's ctest starts (session.sh): ctest's emulator for the Windows build
# (cmake/mingw-w64.cmake), and the tests' way to start a Windows program.
#
#   run.sh PROGRAM.exe [ARGUMENTS...]
#
# KORVELLO_WINE_SESSION names the session's folder; the tests get it from
# ctest. The program's exit status is run.sh's.
set -euo pipefail
session=${KORVELLO_WINE_SESSION:?"run.sh: KORVELLO_WINE_SESSION names no Wine session (ctest sets it in the Windows build)"}
[ -f "$session/session.env" ] ||
    { echo "run.sh: no Wine session in $session (ctest's wine_session_start starts it)" >&2; exit 1; }
# shellcheck source=/dev/null
source "$session/session.env"
exec wine "$@"
