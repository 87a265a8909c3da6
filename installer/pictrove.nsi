; Per-user setup of Pictrove: the program and its manual in a folder of the user's own, the
; program's folder recorded as AppPath, a Start-menu shortcut and the "Apps & features" entry;
; and the uninstaller that takes all of it away again but the user's settings.
;
; Built by the build (installer/installer.cmake):
;   makensis -DVERSION=1.22 -DPROGRAM=.../Pictrove.exe -DMANUAL=docs/manual -DICON=res/pictrove.ico
;            -DOUTFILE=.../Pictrove-1.22-setup.exe installer/pictrove.nsi
; Unattended: Pictrove-1.22-setup.exe /S [/D=folder]; "<folder>\Uninstall.exe" /S.

Unicode true

!ifndef VERSION | PROGRAM | MANUAL | ICON | OUTFILE
  !error "define VERSION, PROGRAM, MANUAL, ICON and OUTFILE (see the head of this script)"
!endif

!define PRODUCT "Pictrove"
!define PUBLISHER "Talvenor"
!define SETTINGS_KEY "Software\Talvenor\Pictrove"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pictrove"
; The running program's main window keeps this value in its user data (GWL_USERDATA); it tells
; Pictrove's window from any other that a stale instance value might name now (0x50437476).
!define INSTANCE_TAG 1346598006
!define ENDSESSION_CLOSEAPP 0x00000001
; How long Pictrove may take to save its settings and end.
!define END_WAIT_MS 15000

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An existing installation is updated in place.
InstallDirRegKey HKCU "${SETTINGS_KEY}" "AppPath"
SetCompressor /SOLID lzma
ManifestDPIAware true
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Setup installs ${PRODUCT} ${VERSION}, the screen-capture program, for you alone; it needs no administrator rights.$\r$\n$\r$\nIf ${PRODUCT} is running, setup ends it first; ${PRODUCT} saves its settings as it ends. Your settings are kept.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Pictrove.exe"
!define MUI_FINISHPAGE_RUN_TEXT "&Start ${PRODUCT} now"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Manual\index.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Open the &manual"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} will be removed from the folder below (a running ${PRODUCT} is ended first). Your settings stay in HKEY_CURRENT_USER\${SETTINGS_KEY} for a later installation."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Var WasRunning
Var OldFolder

; $0 := the folder in $0 without trailing backslashes ("C:\" becomes "C:").
Function TrimBackslash
  Push $1
  ${Do}
    StrCpy $1 $0 1 -1
    ${If} $1 != "\"
      ${Break}
    ${EndIf}
    StrCpy $0 $0 -1
  ${Loop}
  Pop $1
FunctionEnd

; Ends a running Pictrove in order, as Windows does at log-off: it saves its settings and ends.
; $WasRunning := 1 when one was ended. Refuses (error level 2, setup ends) when it does not end.
!macro CLOSE_RUNNING UN
Function ${UN}CloseRunning
  StrCpy $WasRunning 0
  ClearErrors
  ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "Pictrove"
  ${If} ${Errors}
  ${OrIf} $0 = 0
    Return
  ${EndIf}
  System::Call 'user32::IsWindow(p r0) i .r1'
  ${If} $1 = 0
    Return
  ${EndIf}
  System::Call 'user32::GetWindowLongW(p r0, i -21) i .r1'
  ${If} $1 <> ${INSTANCE_TAG}
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "${PRODUCT} is running. Setup will end it now; it saves its settings as it ends.$\r$\nA capture you have not saved will be lost." /SD IDOK IDOK close
  SetErrorLevel 2
  Quit
close:
  DetailPrint "Ending the running ${PRODUCT} (it saves its settings)..."
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2) i'
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r2) p .r3'
  System::Call 'user32::SendMessageTimeoutW(p r0, i ${WM_QUERYENDSESSION}, p 0, p ${ENDSESSION_CLOSEAPP}, i 2, i 5000, *p .r4) p'
  System::Call 'user32::SendMessageTimeoutW(p r0, i ${WM_ENDSESSION}, p 1, p ${ENDSESSION_CLOSEAPP}, i 2, i 5000, *p .r4) p'
  ${If} $3 <> 0
    System::Call 'kernel32::WaitForSingleObject(p r3, i ${END_WAIT_MS}) i .r5'
    System::Call 'kernel32::CloseHandle(p r3)'
  ${Else}
    ; Without a handle to wait on, wait for the window to go.
    StrCpy $5 0
    ${Do}
      System::Call 'user32::IsWindow(p r0) i .r1'
      ${If} $1 = 0
        ${Break}
      ${EndIf}
      Sleep 100
      IntOp $5 $5 + 100
    ${LoopUntil} $5 >= ${END_WAIT_MS}
    ${If} $1 = 0
      StrCpy $5 0
    ${EndIf}
  ${EndIf}
  ${If} $5 <> 0
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is still running and could not be ended, so nothing was changed.$\r$\nPlease quit ${PRODUCT} (right click on its tray icon, Quit Pictrove) and run this again." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  StrCpy $WasRunning 1
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING ""
!insertmacro CLOSE_RUNNING "un."

; $OldFolder := the folder of an installation elsewhere than $INSTDIR, or "".
Function FindOtherInstallation
  ClearErrors
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
    ReadRegStr $0 HKCU "${SETTINGS_KEY}" "AppPath"
  ${EndIf}
  Call TrimBackslash
  StrCpy $OldFolder $0
  StrCpy $0 $INSTDIR
  Call TrimBackslash
  ; StrCmp compares without regard to case, as Windows names folders.
  ${If} $OldFolder == $0
  ${OrIfNot} ${FileExists} "$OldFolder\Pictrove.exe"
    StrCpy $OldFolder ""
  ${EndIf}
FunctionEnd

Function DirectoryLeave
  Call FindOtherInstallation
  ${If} $OldFolder != ""
    MessageBox MB_OKCANCEL|MB_ICONINFORMATION "${PRODUCT} is installed in $OldFolder.$\r$\nSetup will install it in $INSTDIR instead and remove the copy in $OldFolder, so that one ${PRODUCT} remains. Your settings are kept." IDOK +2
    Abort
  ${EndIf}
FunctionEnd

; The files of an installation in $0, and the folder when nothing else is left in it.
!macro REMOVE_FILES UN
Function ${UN}RemoveFiles
  Delete "$0\Pictrove.exe"
  Delete "$0\Manual\*.html"
  Delete "$0\Manual\style.css"
  RMDir "$0\Manual"
  Delete "$0\Uninstall.exe"
  RMDir "$0"
FunctionEnd
!macroend
!insertmacro REMOVE_FILES ""
!insertmacro REMOVE_FILES "un."

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  Call CloseRunning

  Call FindOtherInstallation
  ${If} $OldFolder != ""
    DetailPrint "Removing the copy of ${PRODUCT} in $OldFolder"
    StrCpy $0 $OldFolder
    Call RemoveFiles
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${PROGRAM}"
  ; Pages a newer manual no longer has go with the old ones.
  Delete "$INSTDIR\Manual\*.html"
  SetOutPath "$INSTDIR\Manual"
  File "${MANUAL}/*.html"
  File "${MANUAL}/style.css"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  StrCpy $0 $INSTDIR
  Call TrimBackslash
  WriteRegStr HKCU "${SETTINGS_KEY}" "AppPath" "$0"
  ; Automatic start, when on, follows the program to its folder.
  ClearErrors
  ReadRegStr $1 HKCU "${RUN_KEY}" "${PRODUCT}"
  ${IfNot} ${Errors}
    WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$0\Pictrove.exe"'
  ${EndIf}

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Pictrove.exe" "" "$INSTDIR\Pictrove.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Pictrove.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1

  ; An unattended update leaves Pictrove running as it found it; the finish page offers it otherwise.
  ${If} ${Silent}
  ${AndIf} $WasRunning = 1
    Exec '"$INSTDIR\Pictrove.exe"'
  ${EndIf}
SectionEnd

Section "Uninstall"
  Call un.CloseRunning
  StrCpy $0 $INSTDIR
  Call un.RemoveFiles
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The editor hand-off's picture in the temporary folder.
  Delete "$TEMP\Pictrove.BMP"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegValue HKCU "${SETTINGS_KEY}" "AppPath"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DetailPrint "Your settings are kept in HKEY_CURRENT_USER\${SETTINGS_KEY}."
SectionEnd
