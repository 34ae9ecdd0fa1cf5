#!/usr/bin/env bash
# Builds TPConf and its test suite for Windows (scripts/windows.sh) and runs everything
# under Wine, on a Debian 12 machine:
#   1. the whole test suite, cross-built, under CTest on Qt's offscreen platform;
#   2. tpd.exe from the zip against the Linux tpd, byte for byte;
#   3. the installer: a silent install and uninstall into a Wine prefix of its own;
#   4. TPConf.exe from the zip in a real window (Xvfb, openbox), with a screenshot.
# Each Wine prefix is the tests' own, under build-windows-test. Exits non-zero on any
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/windows/env.sh

# The Linux build's packages too: tpd.exe is checked against the Linux tpd.
ensure_packages "${TPCONF_BUILD_PACKAGES[@]}" "${TPCONF_WINDOWS_PACKAGES[@]}" \
    "${TPCONF_WINE_PACKAGES[@]}"
scripts/windows.sh
scripts/windows.sh --tests
qt="$(scripts/windows/build-qt.sh)"
source scripts/windows/wine-env.sh "$PWD/build-windows-test" "$qt"

echo "== Windows test suite under Wine"
wine_prefix "$PWD/build-windows-test/wine"
# A Wine process now and then never ends after its last line on a loaded machine (seen with
# small test programs that had printed every result); such a test gets one more run, while
# one that hangs again, or fails, still fails the suite.
ctest --test-dir build-windows-test --output-on-failure -j "$(tpconf_jobs)" --repeat after-timeout:2

echo "== tpd.exe against the Linux tpd"
scripts/windows/check-tpd.sh

echo "== The installer"
scripts/windows/check-installer.sh

echo "== TPConf.exe in a window"
scripts/windows/check-window.sh
