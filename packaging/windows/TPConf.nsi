; The TPConf installer for 64-bit Windows, made by scripts/windows/make-dist.sh with
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DFILES=files.nsh -DOUTFILE=setup.exe TPConf.nsi
; It installs for all users into Program Files, or with /CurrentUser for the user alone,
; adds a Start menu entry and the .TPD file type, and records itself for "Apps". A
; component ticked by default puts tpd.exe's folder on the user's PATH, so that git and
; a console find tpd. The uninstaller removes exactly what was installed: host data
; files are never touched.
; A 64-bit installer for a 64-bit program (32-bit Windows cannot start either).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APPNAME "TPConf"
!define REGKEY "Software\TPConf"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TPConf"
!define PROGID "TPConf.HostData"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "TPConf"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${REGKEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallDir"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include WordFunc.nsh

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APPNAME} ${VERSION}"

!define MUI_ICON "${STAGE}\..\TPConf.ico"
!define MUI_UNICON "${STAGE}\..\TPConf.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\TPConf.exe"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "TPConf installer"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "2026 TPConf project"

Function .onInit
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "TPConf"
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; Where the program finds that it was installed, and so keeps TPConf.ini in %APPDATA%.
    WriteRegStr SHCTX "${REGKEY}" "InstallDir" "$INSTDIR"

    CreateShortCut "$SMPROGRAMS\TPConf.lnk" "$INSTDIR\TPConf.exe"

    ; The host data file type, shown with the program's icon and opened by it.
    WriteRegStr SHCTX "Software\Classes\.TPD" "" "${PROGID}"
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "TPConf ホストデータファイル"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\TPConf.exe,0"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open" "" "TPConf で開く"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\TPConf.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayName" "TPConf"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\TPConf.exe,0"
    WriteRegStr SHCTX "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTKEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTKEY}" "NoRepair" 1
SectionEnd

; The user's own PATH (HKCU\Environment), whatever the install mode: it is the user who
; types tpd and whose git runs it. NSIS strings hold NSIS_MAX_STRLEN characters, so a
; PATH that might not fit whole is left alone rather than written back cut short. The
; folder is recorded as added only when it was not on the PATH already, so that the
; uninstaller takes out only what the installer put in.
!define PATH_ROOM 1020
Section "tpd をコマンドラインと git から使う（PATH に追加）" SecPath
    ReadRegStr $0 HKCU "Environment" "Path"
    StrLen $1 $0
    StrLen $2 "$INSTDIR"
    IntOp $1 $1 + $2
    ${If} $1 >= ${PATH_ROOM}
        DetailPrint "PATH が長いため、$INSTDIR を PATH に追加しませんでした。手で追加してください。"
    ${Else}
        ${If} $0 == ""
            StrCpy $3 "$INSTDIR"
        ${Else}
            ${WordAdd} "$0" ";" "+$INSTDIR" $3
        ${EndIf}
        ${If} $3 != $0
            WriteRegExpandStr HKCU "Environment" "Path" "$3"
            WriteRegDWORD SHCTX "${REGKEY}" "AddedToPath" 1
            ; Consoles and Explorer started from now on see the new PATH.
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
        ${EndIf}
    ${EndIf}
SectionEnd

Section "Uninstall"
    ; Only the files the installer put there, by name; a host data file kept in the
    ; program's folder stays, and so does the folder then.
    !include "${FILES}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\TPConf.lnk"

    ; The file type only while it is still this program's.
    ReadRegStr $0 SHCTX "Software\Classes\.TPD" ""
    ${If} $0 == "${PROGID}"
        DeleteRegKey SHCTX "Software\Classes\.TPD"
    ${EndIf}
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; tpd's folder off the user's PATH, when the installer put it there.
    ReadRegDWORD $0 SHCTX "${REGKEY}" "AddedToPath"
    ${If} $0 == 1
        ReadRegStr $1 HKCU "Environment" "Path"
        StrLen $2 $1
        ${If} $2 < ${PATH_ROOM}
            ${un.WordAdd} "$1" ";" "-$INSTDIR" $3
            ${If} $3 != $1
                ${If} $3 == ""
                    DeleteRegValue HKCU "Environment" "Path"
                ${Else}
                    WriteRegExpandStr HKCU "Environment" "Path" "$3"
                ${EndIf}
                SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
            ${EndIf}
        ${Else}
            DetailPrint "PATH が長いため、$INSTDIR を PATH から除けませんでした。手で除いてください。"
        ${EndIf}
    ${EndIf}

    DeleteRegKey SHCTX "${UNINSTKEY}"
    DeleteRegKey SHCTX "${REGKEY}"
SectionEnd
