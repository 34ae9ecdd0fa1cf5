#!/usr/bin/env bash
# Builds Debian's qtbase for x86_64-w64-mingw32 into the cache, once per recipe, and
# prints the install prefix. Only what TPConf uses is built: Core, Gui, Widgets and Test,
# the windows and offscreen platforms and the image plugins. Every third-party library
# comes from qtbase's own bundled copies, since MinGW has none of Debian's.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
source scripts/windows/env.sh

prefix="$(tpconf_qt_prefix)"
if tpconf_cached_build_ready "$prefix"; then
    echo "$prefix"
    exit 0
fi
work="$prefix.work"
tpconf_unpack_source qt6-base "$(tpconf_qt_source_version)" "$work"
for patch in scripts/windows/qt-patches/*.patch; do
    patch -d "$work/src" -p1 --quiet <"$patch"
done

features=(
    # Modules and features TPConf does not use.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF
    # Debian strips the wintab headers from its source.
    -DFEATURE_tabletevent=OFF
    # Without direct2d the DirectWrite font database of qwindows.dll does not link.
    -DFEATURE_direct2d=ON -DFEATURE_direct2d1_1=OFF
    # The bundled copies, never the build machine's.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF
    -DFEATURE_system_libb2=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
)

echo "Configuring Qt for Windows in $work" >&2
cmake -G Ninja -S "$work/src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$TPCONF_TOOLCHAIN_FILE" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    "${features[@]}" >"$work/configure.log" 2>&1 || {
    tail -40 "$work/configure.log" >&2
    exit 1
}
echo "Building Qt for Windows (about 1,050 steps; cached in $prefix)" >&2
cmake --build "$work/build" -j "$(tpconf_jobs)" >"$work/build.log" 2>&1 || {
    tail -60 "$work/build.log" >&2
    exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1
# Qt's own Japanese texts (file dialogs, standard buttons) come from Debian's package.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm /usr/share/qt6/translations/qt_ja.qm "$prefix/translations/"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
