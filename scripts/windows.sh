#!/usr/bin/env bash
# Builds TPConf and tpd for 64-bit Windows on a Debian 12 machine and makes what Windows
# users get:
#   dist/TPConf-VERSION-win64.zip    the portable program: unpack it anywhere and start
#                                    TPConf.exe; TPConf.ini sits beside it
#   dist/TPConf-VERSION-setup.exe    the installer (Program Files or per user, Start menu,
#                                    the .TPD file type, an uninstaller)
# It installs what it needs, and builds Qt and libcurl for Windows once from Debian's own
# sources into ~/.cache/tpconf (TPCONF_CACHE moves it); later runs reuse them.
#   scripts/windows.sh [--tests]     --tests: also the test suite (scripts/test-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/windows/env.sh

with_tests=OFF
build=build-windows
if [ "${1:-}" = "--tests" ]; then
    with_tests=ON
    build=build-windows-test
fi

ensure_packages "${TPCONF_WINDOWS_PACKAGES[@]}"
qt="$(scripts/windows/build-qt.sh)"
curl="$(scripts/windows/build-curl.sh)"

# RapidJSON is headers only: Debian's, seen on their own, never the rest of /usr/include.
deps="$PWD/$build/deps"
mkdir -p "$deps/include"
ln -sfn /usr/include/rapidjson "$deps/include/rapidjson"

cmake -G Ninja -S . -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$TPCONF_TOOLCHAIN_FILE" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$qt;$curl;$deps" -DCMAKE_PREFIX_PATH="$qt;$curl" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DTPCONF_BUILD_TESTS="$with_tests" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh" >/dev/null
cmake --build "$build" -j "$(tpconf_jobs)"

if [ "$with_tests" = ON ]; then
    exit 0
fi
scripts/windows/make-dist.sh "$build" "$qt" "$curl"
