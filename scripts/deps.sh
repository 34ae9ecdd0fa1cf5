#!/usr/bin/env bash
# Installs the Debian packages TPConf needs, but only those that are missing.
# Sourced by start.sh and test.sh; pass extra package names to ensure_packages.
set -euo pipefail

TPCONF_BUILD_PACKAGES=(
    g++ make cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev rapidjson-dev
    libssl-dev libcurl4-openssl-dev
    fonts-ipafont-gothic qt6-translations-l10n
)
TPCONF_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth openbox
    locales
    # A real FTP server on 127.0.0.1 for the tests and benchmarks that talk to one.
    python3-pyftpdlib
    # tpd as git's textconv and merge driver, tried in a repository of the test's own.
    git
)
# Making and checking the Debian package (scripts/package.sh, the package test): CPack's
# dependency lookup (dpkg-shlibdeps, file), manual pages from --help (help2man, and the
# Japanese locale definitions the Japanese pages are made in) and the three checkers.
TPCONF_PACKAGE_PACKAGES=(
    dpkg-dev file help2man locales
    desktop-file-utils appstream lintian
)

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

tpconf_jobs() {
    nproc 2>/dev/null || echo 2
}
