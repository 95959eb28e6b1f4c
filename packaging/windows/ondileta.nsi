; SPDX-FileCopyrightText: 2026 The Ondileta developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: for the current user without administrator rights, for all users when run
; elevated. tools/windows-package.sh builds it with makensis, giving:
;   -DVERSION=1.0.0  -DOUTFILE=setup.exe  -DSIZE_KB=the installed size in KiB
;   -DINSTALL_FILES=an include of SetOutPath and File lines, the program's files in sorted order
;   -DUNINSTALL_FILES=an include of the Delete and RMDir lines of the same files
;   -DICON=an .ico, where there is one
; The same inputs give the same bytes: no file times are kept, and nothing here reads the clock.
;
; Command line: /S silent, /D=folder (last, unquoted), /AllUsers or /CurrentUser to choose the
; mode (all users needs an elevated run). The uninstaller is given the mode it was installed in.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
SetDateSave off
SetOverwrite on
CRCCheck on

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define APP Ondileta
!define PUBLISHER "The Ondileta developers"
!define EXE ondileta.exe
; The teacher's word maker, installed beside the game with a Start menu entry of its own.
!define WORDS_EXE ondileta-words.exe
!define WORDS "Ondileta Words"
!define UNINSTALLER uninstall.exe
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"
InstallDir ""
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 ProductName "${APP}"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=0 FileDescription "${APP} ${VERSION} installer"
VIAddVersionKey /LANG=0 LegalCopyright "GPL-3.0-or-later"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; Spanish first: where the system speaks neither, the installer speaks Spanish.
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "English"

; "all" or "current": whose the installation is.
Var Mode

!macro Elevate
  ExecShell "runas" "$EXEPATH" "$R0"
!macroend
; The uninstaller runs from a copy of itself elsewhere: it is the one in the folder that is asked again.
!macro Elevateun.
  ${If} ${Silent}
    ExecShell "runas" "$INSTDIR\${UNINSTALLER}" "/AllUsers /S"
  ${Else}
    ExecShell "runas" "$INSTDIR\${UNINSTALLER}" "/AllUsers"
  ${EndIf}
!macroend

; The mode asked for on the command line, else all users when the process is elevated.
!macro ChooseMode UN
  Function ${UN}ChooseMode
    ${GetParameters} $R0
    UserInfo::GetAccountType
    Pop $R1
    StrCpy $Mode current
    ${If} $R1 == "Admin"
      StrCpy $Mode all
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R2
    ${IfNot} ${Errors}
      StrCpy $Mode current
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $R2
    ${IfNot} ${Errors}
      StrCpy $Mode all
      ; Not elevated: asked again as administrator, which Windows confirms, and this run ends.
      ${If} $R1 != "Admin"
        !insertmacro Elevate${UN}
        Quit
      ${EndIf}
    ${EndIf}
    ${If} $Mode == all
      SetShellVarContext all
    ${Else}
      SetShellVarContext current
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro ChooseMode ""
!insertmacro ChooseMode "un."

Function .onInit
  Call ChooseMode
  ; A folder given with /D stays as given.
  ${If} $INSTDIR == ""
    ${If} $Mode == all
      StrCpy $INSTDIR "$PROGRAMFILES64\${APP}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${APP}"
    ${EndIf}
  ${EndIf}
FunctionEnd

!macro Key ROOT
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" DisplayName "${APP}"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" DisplayIcon "$\"$INSTDIR\${EXE}$\",0"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" UninstallString "$\"$INSTDIR\${UNINSTALLER}$\" /$R9"
  WriteRegStr ${ROOT} "${UNINSTALL_KEY}" QuietUninstallString "$\"$INSTDIR\${UNINSTALLER}$\" /$R9 /S"
  WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" EstimatedSize ${SIZE_KB}
  WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" NoRepair 1
!macroend

Section
  SetRegView 64
  !include "${INSTALL_FILES}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${EXE}"
  CreateShortcut "$SMPROGRAMS\${WORDS}.lnk" "$INSTDIR\${WORDS_EXE}"
  ${If} $Mode == all
    StrCpy $R9 AllUsers
    !insertmacro Key HKLM
  ${Else}
    StrCpy $R9 CurrentUser
    !insertmacro Key HKCU
  ${EndIf}
SectionEnd

Function un.onInit
  Call un.ChooseMode
FunctionEnd

; The program's own files go, and its folder when nothing else is left in it; the children's
; records and settings (in %APPDATA%\Ondileta) and a lab's (in %ProgramData%\Ondileta) stay.
Section Uninstall
  SetRegView 64
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}.lnk"
  Delete "$SMPROGRAMS\${WORDS}.lnk"
  ${If} $Mode == all
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${Else}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
