; The Windows installer of Zorvi, made by scripts/package.sh:
;   makensis -XTarget amd64-unicode|x86-unicode -DVERSION=1.10 -DARCH=x64|x86 -DICON=<.ico>
;            -DSTAGE=<folder cmake --install filled> -DESTIMATED_KB=<its size>
;            -DOUTFILE=<installer> zorvi.nsi
; beside the stage, <stage>.files.nsh and <stage>.unfiles.nsh list its files to copy and delete.
; It installs what the stage holds, the .zrv file association (Open runs the list with the
; launcher, Edit opens it in the editor), a Start-menu shortcut for the editor and an uninstaller
; in Add/Remove Programs that takes away exactly these again.
; Per user by default (the user's own Programs folder and classes, no administrator rights);
; for all users with /AllUsers or the choice on the first page, which needs an administrator.
Unicode true
!include MUI2.nsh
!include LogicLib.nsh

!define PRODUCT "Zorvi"
!define PROG_ID "Zorvi.List"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zorvi"
!define EDITOR_SHORTCUT "ZorviEditor.lnk"
!if /FileExists "${STAGE}\ZorviEdit.exe"
  !define WITH_EDITOR
!endif

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
ManifestDPIAware true

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; The Uninstall key tells a later installer or the uninstaller which mode and folder were used.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!if "${ARCH}" == "x64"
  !define MULTIUSER_USE_PROGRAMFILES64
!endif
!include MultiUser.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The MIT licence asks for no acceptance: its page is for reading, with a plain Next button.
!define MUI_PAGE_HEADER_TEXT "License"
!define MUI_PAGE_HEADER_SUBTEXT "What you may do with $(^NameDA)."
!define MUI_LICENSEPAGE_TEXT_TOP "Zorvi is free software under the MIT License:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef WITH_EDITOR
  !define MUI_FINISHPAGE_RUN "$INSTDIR\ZorviEdit.exe"
  !define MUI_FINISHPAGE_RUN_TEXT "Start the editor"
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "the Zorvi authors"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) 2026 the Zorvi authors, MIT License"

!define SHCNE_ASSOCCHANGED 0x08000000
!define SHCNF_IDLIST 0

Function .onInit
  !if "${ARCH}" == "x64"
    ; A 64-bit installer reads and writes the 64-bit registry, where 64-bit Explorer looks.
    SetRegView 64
  !endif
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !if "${ARCH}" == "x64"
    SetRegView 64
  !endif
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Zorvi" SecMain
  SectionIn RO
  SetOutPath "$INSTDIR"
  ; The files of the stage, listed by scripts/package.sh, so that the uninstaller removes the same.
  !include "${STAGE}.files.nsh"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The launch list's type: SHCTX is the user's classes per user, the machine's for all users.
  WriteRegStr SHCTX "Software\Classes\.zrv" "" "${PROG_ID}"
  WriteRegStr SHCTX "Software\Classes\.zrv\OpenWithProgids" "${PROG_ID}" ""
  WriteRegStr SHCTX "Software\Classes\${PROG_ID}" "" "Zorvi launch list"
  WriteRegStr SHCTX "Software\Classes\${PROG_ID}\DefaultIcon" "" '"$INSTDIR\Zorvi.exe",-2'
  WriteRegStr SHCTX "Software\Classes\${PROG_ID}\shell" "" "open"
  WriteRegStr SHCTX "Software\Classes\${PROG_ID}\shell\open" "" "&Run"
  ; %1 unquoted: both programs take their whole command-line tail as the path, blanks included.
  WriteRegStr SHCTX "Software\Classes\${PROG_ID}\shell\open\command" "" '"$INSTDIR\Zorvi.exe" %1'
  !ifdef WITH_EDITOR
    WriteRegStr SHCTX "Software\Classes\${PROG_ID}\shell\edit" "" "&Edit"
    WriteRegStr SHCTX "Software\Classes\${PROG_ID}\shell\edit\command" "" '"$INSTDIR\ZorviEdit.exe" %1'
    CreateShortCut "$SMPROGRAMS\${EDITOR_SHORTCUT}" "$INSTDIR\ZorviEdit.exe" "" "$INSTDIR\ZorviEdit.exe" 0
  !endif

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "the Zorvi authors"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Zorvi.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_KB}

  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i ${SHCNF_IDLIST}, p 0, p 0)'
SectionEnd

; The login entries of ours (zorvi --login add) that run the Zorvi.exe of this folder would fail at
; every login once it is gone: their Run values go, the lists they name stay. Values of another
; install, and every value not named "Zorvi: ...", are left alone. The user's own key only: the
; entries of other users are theirs.
Function un.RemoveLoginEntries
  StrCpy $0 0
  StrLen $3 '"$INSTDIR\Zorvi.exe" '
  ${Do}
    EnumRegValue $1 HKCU "Software\Microsoft\Windows\CurrentVersion\Run" $0
    ${If} $1 == ""
      ${Break}
    ${EndIf}
    ReadRegStr $2 HKCU "Software\Microsoft\Windows\CurrentVersion\Run" $1
    StrCpy $4 $1 7
    StrCpy $5 $2 $3
    ; StrCmp, and so ==, ignores letter case, as Windows compares paths.
    ${If} $4 == "Zorvi: "
    ${AndIf} $5 == '"$INSTDIR\Zorvi.exe" '
      DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Run" $1
    ${Else}
      IntOp $0 $0 + 1
    ${EndIf}
  ${Loop}
FunctionEnd

Section "Uninstall"
  Call un.RemoveLoginEntries
  !include "${STAGE}.unfiles.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  !ifdef WITH_EDITOR
    Delete "$SMPROGRAMS\${EDITOR_SHORTCUT}"
  !endif

  ; The type is ours to take away only while it still names our list type; another program may
  ; have taken .zrv over since.
  ReadRegStr $0 SHCTX "Software\Classes\.zrv" ""
  ${If} $0 == "${PROG_ID}"
    DeleteRegValue SHCTX "Software\Classes\.zrv" ""
  ${EndIf}
  DeleteRegValue SHCTX "Software\Classes\.zrv\OpenWithProgids" "${PROG_ID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.zrv\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.zrv"
  DeleteRegKey SHCTX "Software\Classes\${PROG_ID}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i ${SHCNF_IDLIST}, p 0, p 0)'
SectionEnd
