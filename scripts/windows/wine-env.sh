#!/usr/bin/env bash
# Sourced by the Windows test scripts: the environment in which Wine runs the Windows
# build as a Japanese Windows would.
#   source scripts/windows/wine-env.sh WORK_DIR QT_PREFIX
# Defines wine_prefix PREFIX, which makes a prefix (once) and points WINEPREFIX at it.
tpconf_wine_work="$1"
tpconf_wine_qt="$2"
mkdir -p "$tpconf_wine_work"

# Wine takes its code page from the locale: Japanese gives 932. The build makes the
# locale from Debian's definitions rather than changing the system's.
export LOCPATH="$tpconf_wine_work/locale"
if [ ! -d "$LOCPATH/ja_JP.UTF-8" ]; then
    mkdir -p "$LOCPATH"
    localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8"
fi
export WINEDEBUG=-all
# The cross-built tests find Qt's and MinGW's libraries through Wine's PATH; the zip and
# the installed program carry their own.
tpconf_mingw_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
export WINEPATH="Z:$tpconf_wine_qt/bin;Z:$tpconf_mingw_runtime;Z:/usr/x86_64-w64-mingw32/lib"
# The offscreen platform draws with FreeType and the fonts of this folder.
export QT_QPA_FONTDIR="Z:/usr/share/fonts/opentype/ipafont-gothic"

wine_prefix() {
    export WINEPREFIX="$1"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Making the Wine prefix $WINEPREFIX"
        /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
        /usr/lib/wine/wineserver -w
    fi
}
