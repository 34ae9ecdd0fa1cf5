#!/usr/bin/env bash
# Makes the portable zip and the installer from a Windows build (scripts/windows.sh).
#   make-dist.sh BUILD_DIR QT_PREFIX CURL_PREFIX
# Both hold the same files: the programs (with libcurl linked in), the Qt and MinGW
# runtime libraries and plugins they load, Qt's Japanese texts, and the licences of
# everything bundled.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$1"
qt="$2"
curl="$3"

version="$(sed -n 's/^project(TPConf VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="TPConf-$version-win64"
work="$build/dist"
stage="$work/$name"
rm -rf "$work"
mkdir -p "$stage"/{platforms,styles,imageformats,translations,licenses} dist

cp "$build/bin/TPConf.exe" "$build/bin/tpd.exe" "$stage/"
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# The splash and the information windows' pictures are JPEGs.
cp "$qt/plugins/imageformats/qjpeg.dll" "$stage/imageformats/"
# GCC's C++ runtime and the POSIX threads the posix toolchain builds with.
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
cp "$runtime/libstdc++-6.dll" "$runtime/libgcc_s_seh-1.dll" "$stage/"
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
cp "$qt/translations/qtbase_ja.qm" "$stage/translations/"
# Qt looks for its plugins beside the program and for its texts where qt.conf says.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$stage/qt.conf"

cp packaging/copyright "$stage/licenses/TPConf.txt"
cp /usr/share/doc/libqt6core6/copyright "$stage/licenses/Qt.txt"
cp /usr/share/doc/qt6-translations-l10n/copyright "$stage/licenses/Qt-translations.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/MinGW-w64.txt"
# libcurl is linked into both programs.
cp "$curl/share/doc/curl/COPYING" "$stage/licenses/curl.txt"
# Windows' Notepad wants CR LF.
for f in "$stage"/licenses/*.txt; do
    sed -i 's/\r*$/\r/' "$f"
done

# Debug information is for the build machine; users get the code alone.
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# The portable zip's notes: how to put tpd on the PATH by hand, which the installer
# does itself, and how git uses it. The installer does not carry them.
sed "s/VERSION/$version/; s/\r*\$/\r/" packaging/windows/portable-README.txt >"$stage/README.txt"
rm -f "dist/$name.zip"
(cd "$work" && zip -qr -X "../../dist/$name.zip" "$name")
rm "$stage/README.txt"

# The uninstaller removes these files by name, and the folders they came in.
(
    cd "$stage"
    find . -type f | sed 's|^\./||; s|/|\\|g' | sort | sed 's|^|    Delete "$INSTDIR\\|; s|$|"|'
    find . -mindepth 1 -type d | sed 's|^\./||; s|/|\\|g' | sort -r | sed 's|^|    RMDir "$INSTDIR\\|; s|$|"|'
) >"$work/files.nsh"
cp "$build/src/app/TPConf.ico" "$work/TPConf.ico"
makensis -V2 -DVERSION="$version" -DSTAGE="$PWD/$stage" -DFILES="$PWD/$work/files.nsh" \
    -DOUTFILE="$PWD/dist/TPConf-$version-setup.exe" packaging/windows/TPConf.nsi
echo "dist/$name.zip"
echo "dist/TPConf-$version-setup.exe"
