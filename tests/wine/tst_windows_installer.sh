#!/usr/bin/env bash
# korvello-setup.exe as a user meets it, under Wine in the Windows tests'
# session: its manifest DPI-aware; a silent install puts korvello.exe under Program Files, a
# Start-menu shortcut that starts it with its icon, and an entry in "Apps &
# features"; the shortcut opens the program's window on the desktop; the
# entry's quiet uninstall string, run as Windows runs it, takes all of it
# away again.
#
#   tst_windows_installer.sh SETUP EXE SHORTCUT_TARGET RUN_TREE
#
# SHORTCUT_TARGET and RUN_TREE are the Windows helpers shortcut_target.exe
# and run_tree.exe. Every wait is for an exit or for what the X server says,
# at 50 ms steps for up to a minute.
set -uo pipefail
setup=$1 exe=$2 shortcut_target=$3 run_tree=$4
# shellcheck source=../checks.sh
. "$(dirname "$0")/../checks.sh"
session=${KORVELLO_WINE_SESSION:?"the Windows build's ctest sets KORVELLO_WINE_SESSION"}
[ -f "$session/session.env" ] || { echo "FAIL: no Wine session in $session"; exit 1; }
# shellcheck source=/dev/null
source "$session/session.env"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvello DEMO'
folder_path='C:\Program Files\Korvello DEMO'
link_path='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Korvello DEMO.lnk'
folder=$(winepath -u "$folder_path") link=$(winepath -u "$link_path")
program_files=$(winepath -u 'C:\Program Files') start_menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu')

poll() { local _; for _ in $(seq 1200); do "$@" && return 0; sleep 0.05; done; return 1; }
installed_state() { find "$program_files" "$start_menu" | LC_ALL=C sort; }
# "TYPE VALUE" of a value in the uninstall entry, as read after the install.
entry() { sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p" <<<"$entries"; }
# The visible window of a korvello.exe (Wine names its windows' class after
# the executable), whatever its title: the splash comes first.
program_window() { xdotool search --onlyvisible --classname '^korvello\.exe$' 2>/dev/null | head -n1; }
found_window() { window=$(program_window); [ -n "$window" ]; }
window_pid() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p'; }
# Wine gives a Windows process its Windows command line as its own.
windows_command() { tr '\0' '\n' <"/proc/$1/cmdline" | head -n1; }
has_size() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{exit !(w > 1 && h > 1)}'; }
ended() { ! kill -0 "$1" 2>/dev/null; }
registered() { wine reg query "$key" >/dev/null 2>&1; }
not_registered() { ! registered; }
# Kilobytes of the installed files, as "Apps & features" shows them.
size_matches() {
    local estimated installed
    estimated=$(($(entry EstimatedSize | sed -n 's/^REG_DWORD //p')))
    installed=$(($(find "$folder" -type f -printf '%s+')0))
    [ $((estimated * 1024)) -le "$installed" ] && [ "$installed" -lt $(((estimated + 1) * 1024)) ] ||
        { echo "   got $estimated KB for $installed bytes"; return 1; }
}

if [ -e "$folder" ] || [ -e "$link" ] || ! not_registered; then
    echo "note: removing what an earlier run that broke off installed"
    rm -rf "$folder" "$link"
    wine reg delete "$key" /f >/dev/null 2>&1
fi
before=$(installed_state)

# Windows draws a window of a program that does not say it is DPI-aware at
# 96 dpi and stretches it, blurred, on a scaled monitor.
check "the installer's manifest says it draws at the monitor's scale" \
    grep -aqE '<dpiAware[^>]*>true</dpiAware>' "$setup"
check "silent install ends with status 0" wine "$setup" /S
check "installs korvello.exe and its uninstaller, nothing else" \
    equals "$(cd "$folder" 2>/dev/null && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | xargs)" "korvello.exe uninstall.exe"
check "the installed korvello.exe is the build's" cmp -s "$exe" "$folder/korvello.exe"

shortcut=$(wine "$shortcut_target" "$link_path" | tr -d '\r')
check "Start-menu shortcut starts the installed program" equals "$(sed -n 1p <<<"$shortcut")" "$folder_path\\korvello.exe"
check "Start-menu shortcut shows the program's icon" equals "$(sed -n 2p <<<"$shortcut")" "$folder_path\\korvello.exe,0"

entries=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
while IFS='|' read -r name value; do
    check "uninstall entry: $name" equals "$(entry "$name")" "$value"
done <<VALUES
DisplayName|REG_SZ Korvello DEMO
Publisher|REG_SZ Jaro Vellinger
DisplayVersion|REG_SZ 1.0
DisplayIcon|REG_SZ $folder_path\\korvello.exe,0
UninstallString|REG_SZ "$folder_path\\uninstall.exe"
QuietUninstallString|REG_SZ "$folder_path\\uninstall.exe" /S
NoModify|REG_DWORD 0x1
NoRepair|REG_DWORD 0x1
VALUES
check "uninstall entry: EstimatedSize" size_matches

# Through the shortcut, as from the Start menu.
window=""
wine start /unix "$link"
check "the shortcut opens the program's window" poll found_window
if [ -n "$window" ]; then
    pid=$(window_pid "$window")
    check "the window belongs to the installed korvello.exe" equals "$(windows_command "$pid")" "$folder_path\\korvello.exe"
    check "the window has a size on the screen" has_size "$window"
fi

# While the program runs, a silent uninstall or install changes nothing.
quiet=$(entry QuietUninstallString | sed 's/^REG_SZ //')
if [ -n "$window" ]; then
    installed=$(installed_state)
    wine "$run_tree" "$quiet"
    check "silent uninstall while the program runs: nothing removed" equals "$(installed_state)" "$installed"
    check "silent uninstall while the program runs: the entry stays" registered
    wine "$setup" /S
    check "silent install while the program runs: stops with status 2" equals "$?" 2
    check "the program still runs" kill -0 "$pid"
    kill "$pid"
    check "the program ends" poll ended "$pid"
fi

check "silent uninstall, run as Windows runs it, ends with status 0" wine "$run_tree" "$quiet"
check "uninstall removes the program's folder" test ! -e "$folder"
check "uninstall removes the shortcut" test ! -e "$link"
check "uninstall removes the uninstall entry" not_registered
check "Program Files and the Start menu are as before the install" equals "$(installed_state)" "$before"

# A reinstall goes to the folder the first install was given. (/D= takes
# the rest of the command line unquoted: a path without spaces here.)
elsewhere_path='C:\KorvelloElsewhere'
elsewhere=$(winepath -u "$elsewhere_path")
wine "$setup" /S "/D=$elsewhere_path"
wine "$setup" /S
check "a reinstall goes to the folder first chosen" test -f "$elsewhere/korvello.exe" -a ! -e "$folder"
wine "$run_tree" "\"$elsewhere_path\\uninstall.exe\" /S"
check "and its uninstall removes that folder" test ! -e "$elsewhere"

echo "installer checks: $passes passing, $failures failing"
[ "$failures" = 0 ]
