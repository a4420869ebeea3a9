; korvello-setup.exe: installs korvello.exe for every user of the machine,
; with a Start-menu shortcut and an entry in "Apps & features"; its
; uninstaller takes all three away again. /S installs and uninstalls without
; a window. Neither touches a file while the program runs: each asks the
; user to close it first, and with /S stops at once with exit status 2. Built by packaging/windows/CMakeLists.txt, which defines PRODUCT,
; PUBLISHER, COPYRIGHT, VERSION (major.minor), EXE, ICON and OUTFILE, and
; SIGN, a command that signs the file named after it, to sign the installer
; and the uninstaller.
;
; The 64-bit stub: the program is 64-bit, and a 64-bit-only Wine cannot run
; NSIS's default 32-bit one.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own times would make every build's installer differ.
SetDateSave off

!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; Every window of korvello.exe is of this class, hidden ones too.
!define PROGRAM_WINDOW_CLASS "KorvelloSurface"

!ifdef SIGN
    !finalize '${SIGN} "%1"'
    !uninstfinalize '${SIGN} "%1"'
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; Its window drawn sharp at the desktop's scale, not stretched.
ManifestDPIAware true
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Waits until no korvello.exe runs: the user closes it and retries, or
; cancels; a silent run cannot ask and stops with exit status 2. Either way
; nothing has been changed yet.
!macro WAIT_FOR_PROGRAM_CLOSED
    running:
        FindWindow $0 "${PROGRAM_WINDOW_CLASS}"
        StrCmp $0 0 closed
        IfSilent stop
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${PRODUCT} is running. Close it, then choose Retry." IDRETRY running
    stop:
        SetErrorLevel 2
        Quit
    closed:
!macroend

Function .onInit
    SetRegView 64
    SetShellVarContext all
    !insertmacro WAIT_FOR_PROGRAM_CLOSED
    ; A reinstall goes where the first install went, unless /D names a
    ; folder. (InstallDirRegKey would read the 32-bit registry view, where
    ; nothing of this program is.)
    StrCmp $INSTDIR "$PROGRAMFILES64\${PRODUCT}" 0 chosen
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCmp $0 "" chosen
    StrCpy $INSTDIR $0
    chosen:
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    !insertmacro WAIT_FOR_PROGRAM_CLOSED
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "/oname=korvello.exe" "${EXE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\korvello.exe" "" "$INSTDIR\korvello.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvello.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; Kilobytes, as "Apps & features" reads it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\korvello.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
