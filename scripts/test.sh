#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds TPConf with its tests and runs them all:
# once in a normal build, once under AddressSanitizer and UndefinedBehaviorSanitizer.
# GUI tests run on Qt's offscreen platform, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

packages=("${TPCONF_BUILD_PACKAGES[@]}" "${TPCONF_TEST_PACKAGES[@]}")
# Where Debian's dpkg-deb is, the normal build's tests include making and checking the
# Debian package (CTest label "package"), which needs the packaging tools.
if command -v dpkg-deb >/dev/null; then
    packages+=("${TPCONF_PACKAGE_PACKAGES[@]}")
fi
ensure_packages "${packages[@]}"

export QT_QPA_PLATFORM=offscreen
jobs="$(tpconf_jobs)"

echo "== Normal build"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTPCONF_BUILD_BENCH=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTPCONF_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
