#!/usr/bin/env bash
# The installer, as an administrator runs it unattended: a silent install (/S) into a
# fresh Wine prefix registers the .TPD file type, puts tpd.exe's folder on the user's
# PATH and leaves programs that start; a silent uninstall then removes everything it
# installed and nothing else, so a host data file kept in the program's folder stays, and
# so does the user's own PATH. Run by scripts/test-windows.sh; runs on its own too.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
source scripts/windows/env.sh
source scripts/windows/wine-env.sh "$PWD/build-windows-test" "$(scripts/windows/build-qt.sh)"

version="$(sed -n 's/^project(TPConf VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
setup="$PWD/dist/TPConf-$version-setup.exe"
prefix="$PWD/build-windows-test/wine-installer"
rm -rf "$prefix"
wine_prefix "$prefix"
export WINEPATH=
# A Japanese Windows, as the program's users have.
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
wine() { /usr/lib/wine/wine64 "$@"; }
fail() {
    echo "installer: $*" >&2
    exit 1
}

folder="$prefix/drive_c/Program Files/TPConf"
# The user's PATH as reg.exe shows it (REG_SZ or REG_EXPAND_SZ), empty when there is none.
user_path() {
    wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *Path *REG_[A-Z_]* *//p'
}
# A folder of the user's own, which install and uninstall must both keep.
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null
wine "$setup" /S
/usr/lib/wine/wineserver -w
[ -f "$folder/TPConf.exe" ] || fail "TPConf.exe is not in Program Files"

# reg.exe answers in the console's code page, 932.
registry() { wine reg query "$1" /ve 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r'; }
registry 'HKLM\Software\Classes\.TPD' | grep -q 'TPConf.HostData' ||
    fail ".TPD is not registered"
registry 'HKLM\Software\Classes\TPConf.HostData\shell\open' | grep -q 'TPConf で開く' ||
    fail "the open verb is not named"
registry 'HKLM\Software\Classes\TPConf.HostData\shell\open\command' | grep -q 'TPConf.exe" "%1"' ||
    fail "the open command is not TPConf.exe"
registry 'HKLM\Software\Classes\TPConf.HostData\DefaultIcon' | grep -q 'TPConf.exe,0' ||
    fail "the file type has not the program's icon"
wine reg query 'HKLM\Software\TPConf' /v InstallDir 2>/dev/null | grep -q 'TPConf' ||
    fail "the install folder is not recorded"
[ -f "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/TPConf.lnk" ] ||
    fail "no Start menu entry"

[ "$(wine "$folder/tpd.exe" --version | tr -d '\r')" = "tpd $version" ] ||
    fail "the installed tpd.exe does not answer --version"
# The component ticked by default: tpd.exe's folder on the user's PATH, after the user's
# own, so that a console started afterwards finds tpd.
[ "$(user_path)" = 'C:\Tools;C:\Program Files\TPConf' ] ||
    fail "tpd's folder is not on the user's PATH: $(user_path)"
/usr/lib/wine/wineserver -w
# A console started now gets it (tpd.exe itself answered above).
wine cmd /c 'echo %PATH%' | tr -d '\r' | tr ';' '\n' | grep -x 'C:\\Program Files\\TPConf' >/dev/null ||
    fail "a console does not get tpd's folder on its PATH"
# A windowed program, yet --version is answered on the command line.
[ "$(wine "$folder/TPConf.exe" --version | tr -d '\r')" = "TPConf $version" ] ||
    fail "the installed TPConf.exe does not answer --version"
# The installed program starts on a virtual screen with its own platform plugin, shows
# its splash and main window, and ends (as the start-up benchmark has it end). Wine's
# desktop process must start with the display, so nothing of the prefix may still run.
/usr/lib/wine/wineserver -w
TPCONF_BENCH_QUIT_AFTER_OPEN=1 timeout 120 xvfb-run -a /usr/lib/wine/wine64 "$folder/TPConf.exe" \
    >"$prefix/TPConf.log" 2>&1 || {
    cat "$prefix/TPConf.log" >&2
    fail "the installed TPConf.exe does not start"
}
# Installed, it keeps TPConf.ini in %APPDATA%\TPConf, never in Program Files (nor was it
# written, since starting is all it did here).
[ ! -e "$folder/TPConf.ini" ] || fail "TPConf.ini was written into Program Files"

# A host data file the user kept in the program's folder.
printf 'user data' >"$folder/mine.TPD"
wine "$folder/Uninstall.exe" /S /AllUsers
/usr/lib/wine/wineserver -w
remaining="$(cd "$folder" && find . -mindepth 1 | sort)"
[ "$remaining" = "./mine.TPD" ] || fail "the uninstaller left or took: $remaining"
[ "$(cat "$folder/mine.TPD")" = "user data" ] || fail "the host data file was changed"
! registry 'HKLM\Software\Classes\.TPD' | grep -q 'TPConf.HostData' ||
    fail ".TPD is still registered"
! wine reg query 'HKLM\Software\TPConf' >/dev/null 2>&1 || fail "the install record is left"
[ ! -e "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/TPConf.lnk" ] ||
    fail "the Start menu entry is left"
[ "$(user_path)" = 'C:\Tools' ] || fail "the user's PATH is not as it was: $(user_path)"
echo "installer: installs, registers .TPD, puts tpd on the PATH, starts, and uninstalls all but the user's file and PATH"
