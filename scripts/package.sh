#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds a release of TPConf with Debian's hardening
# flags and makes the Debian package dist/tpconf_VERSION_ARCH.deb, then checks it
# (scripts/check-package.sh: contents, desktop-file-validate, appstreamcli, lintian).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${TPCONF_BUILD_PACKAGES[@]}" "${TPCONF_PACKAGE_PACKAGES[@]}"

# The flags Debian builds its own packages with: fortified libc calls, stack protector,
# read-only relocations bound at start.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTPCONF_BUILD_TESTS=OFF -DTPCONF_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build build-release -j "$(tpconf_jobs)"

rm -rf build-release/cpack
cpack --config build-release/CPackConfig.cmake -B build-release/cpack
mkdir -p dist
deb="$(find build-release/cpack -maxdepth 1 -name 'tpconf_*.deb')"
cp "$deb" dist/
deb="dist/$(basename "$deb")"

scripts/check-package.sh "$deb"
echo "Made $deb"
