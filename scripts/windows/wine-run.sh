#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, as the Windows tests run it: CTest's
# emulator for the cross-built tests, and scripts/test-windows.sh's checks.
#
#   wine-run.sh PROGRAM.exe [ARGS...]
#
# The environment comes from scripts/test-windows.sh: WINEPREFIX (a prefix of the tests'
# own), WINEPATH (the Qt and MinGW runtime DLLs) and LOCPATH (the Japanese locale, so
# that Wine runs with code page 932 as a Japanese Windows does).
set -euo pipefail
: "${WINEPREFIX:?set by scripts/test-windows.sh}"
export WINEDEBUG="${WINEDEBUG:--all}"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# Wine hands a Windows program no QT_* variable of the build machine; it turns WINEQT_X
# into QT_X. Qt's messages must reach standard error, where CTest reads them.
for name in $(compgen -e); do
    case "$name" in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done
export WINEQT_FORCE_STDERR_LOGGING=1
exec /usr/lib/wine/wine64 "$@"
