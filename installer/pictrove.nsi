; Per-user setup of Pictrove: the program and its manual in a folder of the user's own, the
; program's folder recorded as AppPath, a Start-menu shortcut and the "Apps & features" entry;
; and the uninstaller that takes all of it away again, and the user's settings when asked to.
;
; Built by the build (installer/installer.cmake):
;   makensis -DVERSION=1.22 -DPROGRAM=.../Pictrove.exe -DMANUAL=docs/manual -DICON=res/pictrove.ico
;            -DOUTFILE=.../Pictrove-1.22-setup.exe installer/pictrove.nsi
; Unattended: Pictrove-1.22-setup.exe /S [/D=folder]; "<folder>\Uninstall.exe" /S.
;
; Nothing of an installation is touched until the new one is complete: the files are written into a
; staging folder beside the target and checked, then the old files are moved aside, the new ones
; moved in, and only then the old copies removed and the registry written. Any failure on the way
; puts back what was there, restarts a Pictrove that setup ended, says why and ends with 2.

Unicode true

!ifndef VERSION | PROGRAM | MANUAL | ICON | OUTFILE
  !error "define VERSION, PROGRAM, MANUAL, ICON and OUTFILE (see the head of this script)"
!endif

!define PRODUCT "Pictrove"
!define PUBLISHER "Talvenor"
!define SETTINGS_KEY "Software\Talvenor\Pictrove"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pictrove"
; Windows' setting that gives Print Screen to the Snipping Tool (1), as Pictrove reads it.
!define SNIPPING_KEY "Control Panel\Keyboard"
!define SNIPPING_VALUE "PrintScreenKeyForSnippingEnabled"
; The running program's main window keeps this value in its user data (GWL_USERDATA); it tells
; Pictrove's window from any other that a stale instance value might name now (0x50437476).
!define INSTANCE_TAG 1346598006
!define ENDSESSION_CLOSEAPP 0x00000001
; How long Pictrove may take to save its settings and end.
!define END_WAIT_MS 15000
; One setup (or uninstaller) at a time: a second one waits this long for the first to finish.
!define SETUP_MUTEX "Pictrove.Setup"
!define SETUP_WAIT_MS 120000
; Beside the target folder: the new files until all are written, the old ones until the new are in place.
!define STAGING_SUFFIX ".setup-new"
!define BACKUP_SUFFIX ".setup-old"
; The files of an installation, the manual's pages aside.
!define PROGRAM_FILE "Pictrove.exe"
!define UNINSTALLER_FILE "Uninstall.exe"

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
!include Sections.nsh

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
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Open the &manual"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION OpenManual
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE FinishPageLeave
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "${PRODUCT} is removed with its shortcut and its automatic start. Your settings (HKEY_CURRENT_USER\${SETTINGS_KEY}) stay for a later installation unless you tick them here."
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ComponentsShow
!insertmacro MUI_UNPAGE_COMPONENTS
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} will be removed from the folder below (a running ${PRODUCT} is ended first)."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Var WasRunning
Var RunningExe
Var OldFolder
Var SetupMutex
; The install's own record: the target folder without trailing backslash, the staging and backup
; folders beside it, whether setup created the target, how far the install got (Phase: 0 nothing
; changed, 1 staging being written, 2 old files being moved aside, 3 new files being moved in), and
; what to tell the user when it fails.
Var Target
Var Staging
Var Backup
Var CreatedTarget
Var Phase
Var FailReason
Var PrintScreenBox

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

; NSIS makes its plug-ins folder from a temporary file's name: it deletes the file and makes a folder
; of that name. A setup started at the same moment can take the name in between, and NSIS then
; quits (code 2) before the setup's turn at the mutex below. Here the temporary file is kept as the
; claim on its name until a folder beside it is made, so no other setup can make or share that
; folder; NSIS removes it at the end as its own. Falls back to NSIS's way when no name is free.
!macro OWN_PLUGINS_FOLDER UN
Function ${UN}MakePluginsFolder
  Push $0
  Push $1
  StrCpy $1 0
  ${Do}
    ClearErrors
    GetTempFileName $0
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    ; a folder left by a setup that was killed is not ours to take
    ${IfNot} ${FileExists} "$0.d\*.*"
      ClearErrors
      CreateDirectory "$0.d"
      ${IfNot} ${Errors}
        UnsafeStrCpy $PLUGINSDIR "$0.d"
        Delete $0
        ${Break}
      ${EndIf}
    ${EndIf}
    Delete $0
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 100
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro OWN_PLUGINS_FOLDER ""
!insertmacro OWN_PLUGINS_FOLDER "un."

; One setup at a time, and never a setup beside an uninstaller: two at once into two folders would
; each take the other for no installation and leave one orphaned. A silent one waits; an
; interactive one asks to retry. Ends with 2 when the other does not finish.
!macro ONE_SETUP UN
Function ${UN}TakeSetupMutex
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${SETUP_MUTEX}") p .r0'
  StrCpy $SetupMutex $0
  ${If} $0 = 0
    Return   ; the name is taken by another kind of object: nothing to wait on
  ${EndIf}
  ${Do}
    ${If} ${Silent}
      System::Call 'kernel32::WaitForSingleObject(p r0, i ${SETUP_WAIT_MS}) i .r1'
    ${Else}
      System::Call 'kernel32::WaitForSingleObject(p r0, i 0) i .r1'
    ${EndIf}
    ; WAIT_OBJECT_0, or WAIT_ABANDONED when the other setup was killed.
    ${If} $1 = 0
    ${OrIf} $1 = 0x80
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Another setup of ${PRODUCT} is running.$\r$\nPlease let it finish, then choose Retry." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro ONE_SETUP ""
!insertmacro ONE_SETUP "un."

; $0 := the running Pictrove's main window, or 0. Found as a second start of Pictrove finds it: the
; window the instance value names, else a "Pictrove" dialog carrying the tag (the value may be
; stale, or Pictrove could not write it).
!macro FIND_RUNNING UN
Function ${UN}FindRunning
  ClearErrors
  ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "Pictrove"
  ${If} ${Errors}
    StrCpy $0 0
  ${EndIf}
  ${If} $0 <> 0
    System::Call 'user32::IsWindow(p r0) i .r1'
    System::Call 'user32::GetWindowLongW(p r0, i -21) i .r2'
    ${If} $1 <> 0
    ${AndIf} $2 = ${INSTANCE_TAG}
      Return
    ${EndIf}
  ${EndIf}
  StrCpy $0 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p r0, w "#32770", w "${PRODUCT}") p .r0'
    ${If} $0 = 0
      Return
    ${EndIf}
    System::Call 'user32::GetWindowLongW(p r0, i -21) i .r2'
  ${LoopUntil} $2 = ${INSTANCE_TAG}
FunctionEnd
!macroend
!insertmacro FIND_RUNNING ""
!insertmacro FIND_RUNNING "un."

; Ends a running Pictrove in order, as Windows does at log-off: it saves its settings and ends.
; $WasRunning := 1 when one was ended, $RunningExe := its program. Refuses (error level 2, setup
; ends) when it does not end.
!macro CLOSE_RUNNING UN
Function ${UN}CloseRunning
  StrCpy $WasRunning 0
  Call ${UN}FindRunning
  ${If} $0 = 0
    Return
  ${EndIf}
  MessageBox MB_OKCANCEL|MB_ICONINFORMATION "${PRODUCT} is running. Setup will end it now; it saves its settings as it ends.$\r$\nA capture you have not saved will be lost." /SD IDOK IDOK close
  SetErrorLevel 2
  Quit
close:
  DetailPrint "Ending the running ${PRODUCT} (it saves its settings)..."
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r2) i'
  ; SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION: to wait for it and to know what to restart.
  System::Call 'kernel32::OpenProcess(i 0x00101000, i 0, i r2) p .r3'
  StrCpy $RunningExe ""
  ${If} $3 <> 0
    System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r6, *i ${NSIS_MAX_STRLEN}) i .r1'
    ${If} $1 <> 0
      StrCpy $RunningExe $6
    ${EndIf}
  ${EndIf}
  ${If} $RunningExe == ""
    ReadRegStr $6 HKCU "${SETTINGS_KEY}" "AppPath"
    StrCpy $RunningExe "$6\${PROGRAM_FILE}"
  ${EndIf}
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
  ${OrIfNot} ${FileExists} "$OldFolder\${PROGRAM_FILE}"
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
  Delete "$0\${PROGRAM_FILE}"
  Delete "$0\Manual\*.html"
  Delete "$0\Manual\style.css"
  RMDir "$0\Manual"
  Delete "$0\${UNINSTALLER_FILE}"
  RMDir "$0"
FunctionEnd
!macroend
!insertmacro REMOVE_FILES ""
!insertmacro REMOVE_FILES "un."

; Moves the files of an installation from the folder $R0 into the folder $R1 (same drive, so each
; is a rename); files of other names stay. Sets the error flag when one could not be moved; the
; others are moved all the same, so that a restore puts back all it can.
!macro MOVE_INSTALLATION_FILE NAME
  ${If} ${FileExists} "$R0\${NAME}"
    ClearErrors
    Rename "$R0\${NAME}" "$R1\${NAME}"
    ${IfThen} ${Errors} ${|} StrCpy $R2 1 ${|}
  ${EndIf}
!macroend
Function MoveInstallation
  Push $R2
  Push $R3
  Push $R4
  StrCpy $R2 0
  ClearErrors
  CreateDirectory "$R1"
  ${IfThen} ${Errors} ${|} StrCpy $R2 1 ${|}
  !insertmacro MOVE_INSTALLATION_FILE "${PROGRAM_FILE}"
  !insertmacro MOVE_INSTALLATION_FILE "${UNINSTALLER_FILE}"
  ${If} ${FileExists} "$R0\Manual\*.*"
    CreateDirectory "$R1\Manual"
    FindFirst $R4 $R3 "$R0\Manual\*.html"
    ${DoWhile} $R3 != ""
      !insertmacro MOVE_INSTALLATION_FILE "Manual\$R3"
      FindNext $R4 $R3
    ${Loop}
    FindClose $R4
    !insertmacro MOVE_INSTALLATION_FILE "Manual\style.css"
    RMDir "$R0\Manual"
  ${EndIf}
  ClearErrors
  ${IfThen} $R2 = 1 ${|} SetErrors ${|}
  Pop $R4
  Pop $R3
  Pop $R2
FunctionEnd

; Undoes an install that did not complete, as far as it got: the new files out of the target, the
; old ones back, the staging folder gone, a target folder that setup made removed again, and a
; Pictrove that setup ended started again.
Function RestorePrevious
  SetOutPath "$TEMP"   ; the current folder, which cannot be removed, out of the staging folder
  ${If} $Phase >= 3
    StrCpy $R0 $Target
    StrCpy $R1 $Staging
    Call MoveInstallation
  ${EndIf}
  ${If} $Phase >= 2
    StrCpy $R0 $Backup
    StrCpy $R1 $Target
    Call MoveInstallation
    ${If} ${Errors}
      StrCpy $FailReason "$FailReason$\r$\nSome of the previous files could not be put back; they are in $Backup."
    ${Else}
      RMDir /r "$Backup"
    ${EndIf}
  ${EndIf}
  ${If} $Phase >= 1
    RMDir /r "$Staging"
  ${EndIf}
  ${If} $CreatedTarget = 1
    RMDir "$Target"
  ${EndIf}
  ${If} $WasRunning = 1
  ${AndIf} ${FileExists} "$RunningExe"
    Exec '"$RunningExe"'
  ${EndIf}
  StrCpy $Phase 0
  StrCpy $WasRunning 0
FunctionEnd

; Ends the install: what was there is put back, the user is told why (interactive), exit code 2.
Function Fail
  DetailPrint "$FailReason"
  Call RestorePrevious
  MessageBox MB_OK|MB_ICONSTOP "$FailReason$\r$\n$\r$\nSetup has put back what was there and changed nothing else." /SD IDOK
  SetErrorLevel 2
  Abort "$FailReason"
FunctionEnd

!macro FAIL_ON_ERRORS
  ${If} ${Errors}
    Call Fail
  ${EndIf}
!macroend

Function .onInit
  StrCpy $Phase 0
  StrCpy $CreatedTarget 0
  StrCpy $WasRunning 0
  StrCpy $FailReason ""
  Call MakePluginsFolder
  Call TakeSetupMutex
FunctionEnd

Function un.onInit
  Call un.MakePluginsFolder
  Call un.TakeSetupMutex
FunctionEnd

; A file that NSIS itself could not write (its own message, or none when silent) ends the install
; here; an install that failed through Fail has been restored already.
Function .onInstFailed
  ${If} $Phase <> 0
    ${If} $FailReason == ""
      StrCpy $FailReason "Setup could not write its files into $Staging (the folder cannot be written, or the drive is full)."
    ${EndIf}
    Call RestorePrevious
    MessageBox MB_OK|MB_ICONSTOP "$FailReason$\r$\n$\r$\nSetup has put back what was there and changed nothing else." /SD IDOK
  ${EndIf}
  SetErrorLevel 2
FunctionEnd

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  StrCpy $0 $INSTDIR
  Call TrimBackslash
  StrCpy $Target $0
  StrCpy $Staging "$Target${STAGING_SUFFIX}"
  StrCpy $Backup "$Target${BACKUP_SUFFIX}"
  ; A drive's root ("C:") has no folder beside it for the new files.
  StrLen $1 $Target
  ${If} $1 <= 2
    StrCpy $FailReason "Setup installs into a folder, not into the root of a drive ($INSTDIR)."
    Call Fail
  ${EndIf}

  Call CloseRunning
  Call FindOtherInstallation

  ; 1. The new files beside the target, every write checked.
  StrCpy $Phase 1
  StrCpy $FailReason "Setup could not write the new files into $Staging (the folder cannot be written, or the drive is full)."
  RMDir /r "$Staging"   ; left by a setup that was cut off
  ClearErrors
  CreateDirectory "$Staging\Manual"
  !insertmacro FAIL_ON_ERRORS
  SetOutPath "$Staging"
  File "${PROGRAM}"
  !insertmacro FAIL_ON_ERRORS
  SetOutPath "$Staging\Manual"
  File "${MANUAL}/*.html"
  File "${MANUAL}/style.css"
  !insertmacro FAIL_ON_ERRORS
  WriteUninstaller "$Staging\${UNINSTALLER_FILE}"
  !insertmacro FAIL_ON_ERRORS
  ${IfNot} ${FileExists} "$Staging\${PROGRAM_FILE}"
  ${OrIfNot} ${FileExists} "$Staging\${UNINSTALLER_FILE}"
  ${OrIfNot} ${FileExists} "$Staging\Manual\index.html"
    Call Fail
  ${EndIf}

  ; 2. The old files of the target aside, the new ones in: renames on one drive.
  StrCpy $FailReason "Setup could not create the folder $Target."
  ${IfNot} ${FileExists} "$Target\*.*"
    ClearErrors
    CreateDirectory "$Target"
    !insertmacro FAIL_ON_ERRORS
    StrCpy $CreatedTarget 1
  ${EndIf}
  StrCpy $FailReason "Setup could not replace the files in $Target (one of them is in use or cannot be changed)."
  StrCpy $Phase 2
  RMDir /r "$Backup"
  StrCpy $R0 $Target
  StrCpy $R1 $Backup
  Call MoveInstallation
  !insertmacro FAIL_ON_ERRORS
  StrCpy $Phase 3
  StrCpy $R0 $Staging
  StrCpy $R1 $Target
  Call MoveInstallation
  !insertmacro FAIL_ON_ERRORS

  ; 3. Complete: from here on nothing is undone.
  StrCpy $Phase 0
  SetOutPath "$Target"   ; out of the staging folder, and the shortcut's working folder
  RMDir /r "$Backup"
  RMDir /r "$Staging"
  ${If} $OldFolder != ""
    DetailPrint "Removing the copy of ${PRODUCT} in $OldFolder"
    StrCpy $0 $OldFolder
    Call RemoveFiles
  ${EndIf}

  WriteRegStr HKCU "${SETTINGS_KEY}" "AppPath" "$Target"
  ; Automatic start, when on, follows the program to its folder.
  ClearErrors
  ReadRegStr $1 HKCU "${RUN_KEY}" "${PRODUCT}"
  ${IfNot} ${Errors}
    WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$Target\${PROGRAM_FILE}"'
  ${EndIf}

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$Target\${PROGRAM_FILE}" "" "$Target\${PROGRAM_FILE}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$Target\${PROGRAM_FILE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$Target"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$Target\${UNINSTALLER_FILE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$Target\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$Target" "/S=0K" $1 $2 $3
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1

  ; An unattended update leaves Pictrove running as it found it; the finish page offers it otherwise.
  ${If} ${Silent}
  ${AndIf} $WasRunning = 1
    Exec '"$Target\${PROGRAM_FILE}"'
  ${EndIf}
SectionEnd

; "Open the manual": the contents page in the browser, as F1 opens it, and F1's message when no
; program opens web pages.
Function OpenManual
  StrCpy $0 "$INSTDIR\Manual\index.html"
  System::Call 'shell32::ShellExecuteW(p $HWNDPARENT, w "open", w r0, p 0, p 0, i ${SW_SHOWNORMAL}) p .r1'
  ${If} $1 > 32
    Return
  ${EndIf}
  ${If} $1 = 31      ; SE_ERR_NOASSOC
  ${OrIf} $1 = 27    ; SE_ERR_ASSOCINCOMPLETE
    StrCpy $2 "No program is set up to open web pages (.html files)."
  ${Else}
    StrCpy $2 "Error $1."
  ${EndIf}
  MessageBox MB_OK|MB_ICONEXCLAMATION "The manual could not be opened:$\r$\n$0$\r$\n$2" /SD IDOK
FunctionEnd

; Where Windows gives Print Screen to the Snipping Tool, the finish page offers it to Pictrove.
Function FinishPageShow
  StrCpy $PrintScreenBox ""
  ClearErrors
  ReadRegDWORD $0 HKCU "${SNIPPING_KEY}" "${SNIPPING_VALUE}"
  ${If} ${Errors}
  ${OrIf} $0 <> 1
    Return
  ${EndIf}
  ${NSD_CreateCheckbox} 120u 125u 195u 40u "&Give Print Screen to ${PRODUCT}: the key opens the Snipping Tool now. Windows applies the change the next time you sign in. Otherwise choose another hot-key on the Options page of ${PRODUCT}."
  Pop $PrintScreenBox
  SetCtlColors $PrintScreenBox "" "${MUI_BGCOLOR}"
FunctionEnd

; Before the program starts, so that it finds the key its own.
Function FinishPageLeave
  ${If} $PrintScreenBox != ""
    ${NSD_GetState} $PrintScreenBox $0
    ${If} $0 = ${BST_CHECKED}
      WriteRegDWORD HKCU "${SNIPPING_KEY}" "${SNIPPING_VALUE}" 0
    ${EndIf}
  ${EndIf}
FunctionEnd

; A removal needs no room, and its sections have no size: the page's "Space required: 0.0 KB" said
; nothing, so it is not shown.
Function un.ComponentsShow
  ShowWindow $mui.ComponentsPage.SpaceRequired ${SW_HIDE}
FunctionEnd

Section "un.${PRODUCT}" UnSectionProgram
  SectionIn RO
  Call un.CloseRunning
  StrCpy $0 $INSTDIR
  Call un.RemoveFiles
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The editor hand-off's picture in the temporary folder, of either file type.
  Delete "$TEMP\Pictrove.BMP"
  Delete "$TEMP\Pictrove.png"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegValue HKCU "${SETTINGS_KEY}" "AppPath"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Unticked unless chosen, also in an unattended removal.
Section /o "un.Your settings" UnSectionSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd

Section "-un.Done"
  ${If} ${SectionIsSelected} ${UnSectionSettings}
    DetailPrint "Your settings were removed."
  ${Else}
    DetailPrint "Your settings are kept in HKEY_CURRENT_USER\${SETTINGS_KEY}."
  ${EndIf}
  ; The uninstaller runs from a copy of itself in a temporary folder of its own, which it cannot
  ; remove while it runs: a hidden command removes that folder a moment after it has ended.
  StrLen $1 "$TEMP\~nsu"
  StrCpy $2 $EXEDIR $1
  ${If} $2 == "$TEMP\~nsu"
    SetOutPath "$TEMP"   ; the command's own working folder, which must not be the one it removes
    ExecShell "open" "$SYSDIR\cmd.exe" '/c ping -n 3 127.0.0.1 >nul & rmdir /s /q "$EXEDIR"' SW_HIDE
  ${EndIf}
SectionEnd
