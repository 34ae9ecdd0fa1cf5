#!/usr/bin/env bash
# Shared by scripts/windows.sh and scripts/test-windows.sh: where the cross-built
# libraries are cached, and the packages the Windows build and its tests need.
# Sourced after scripts/deps.sh, from the repository's root.

TPCONF_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix cmake ninja-build pkg-config dpkg-dev patch
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n rapidjson-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev fonts-ipafont-gothic
    python3 nsis zip unzip
)
TPCONF_WINE_PACKAGES=(wine64 xvfb xauth openbox x11-utils xdotool wmctrl imagemagick locales)

TPCONF_MINGW_TRIPLET=x86_64-w64-mingw32
TPCONF_TOOLCHAIN_FILE="$PWD/cmake/MinGW-w64-x86_64.cmake"
# Slow to build, so kept between runs; TPCONF_CACHE moves it.
TPCONF_CACHE="${TPCONF_CACHE:-$HOME/.cache/tpconf}"

# The Qt built for Windows is Debian's own qtbase source at the version of the host
# tools (moc, uic, rcc) that the cross build borrows.
tpconf_qt_source_version() {
    dpkg-query -W -f='${source:Version}' qt6-base-dev
}

# A short hash of everything that decides what a cached build holds: the recipe
# scripts, the toolchain file and the source version. A changed recipe gets a new folder.
tpconf_recipe_hash() {
    { cat "$TPCONF_TOOLCHAIN_FILE" "$@"; tpconf_qt_source_version; } | sha256sum | cut -c1-12
}

tpconf_qt_prefix() {
    echo "$TPCONF_CACHE/qt-$(tpconf_qt_source_version | tr '+~:' '___')-mingw64-$(tpconf_recipe_hash \
        scripts/windows/build-qt.sh scripts/windows/qt-patches/*.patch)"
}

# libcurl for Windows is Debian's curl source at the version the Linux build uses.
tpconf_curl_source_version() {
    dpkg-query -W -f='${source:Version}' libcurl4-openssl-dev
}

tpconf_curl_prefix() {
    echo "$TPCONF_CACHE/curl-$(tpconf_curl_source_version | tr '+~:' '___')-mingw64-$(
        { cat "$TPCONF_TOOLCHAIN_FILE" scripts/windows/build-curl.sh; tpconf_curl_source_version; } |
            sha256sum | cut -c1-12)"
}

# True when PREFIX holds a finished build from the cache; otherwise clears it and makes an
# empty work folder PREFIX.work for building one.
tpconf_cached_build_ready() {
    local prefix="$1"
    if [ -f "$prefix/.complete" ]; then
        return 0
    fi
    rm -rf "$prefix.work" "$prefix"
    mkdir -p "$prefix.work"
    return 1
}

# Fetches Debian's source package PACKAGE at VERSION and unpacks it, with Debian's patches
# applied as Debian builds it, into WORK/src.
tpconf_unpack_source() {
    local package="$1" version="$2" work="$3"
    tpconf_ensure_deb_src "$package"
    (
        cd "$work"
        echo "Fetching $package $version source" >&2
        apt-get source -qq --download-only "$package=$version" >&2
        dpkg-source -x "${package}_"*.dsc src >&2
    )
}

# Debian's source packages need a deb-src entry, which a fresh machine lacks. It is
# made from the system's own Debian entries (same archive, suites and key), so no
# address is written here.
tpconf_ensure_deb_src() {
    local name="$1"
    if [ -n "$(apt-cache showsrc "$name" 2>/dev/null)" ]; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    local dir=/etc/apt/sources.list.d
    local stanzas lines
    # deb822 stanzas of the Debian archive, copied with Types: deb-src.
    stanzas="$(for f in "$dir"/*.sources; do
        [ -e "$f" ] && [ "$f" != "$dir/tpconf-deb-src.sources" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /debian-archive-keyring/ && /Types:[^\n]*deb/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done)"
    # One-line entries of the Debian archive.
    lines="$({ cat /etc/apt/sources.list "$dir"/*.list 2>/dev/null || true; } |
        awk '$1 == "deb" && /debian/ { sub(/^deb/, "deb-src"); print }')"
    if [ -z "$stanzas" ] && [ -z "$lines" ]; then
        echo "No Debian archive found in the apt sources to fetch $name's source from." >&2
        return 1
    fi
    if [ -n "$stanzas" ]; then
        printf '%s\n' "$stanzas" | "${sudo[@]}" tee "$dir/tpconf-deb-src.sources" >/dev/null
    fi
    if [ -n "$lines" ]; then
        printf '%s\n' "$lines" | "${sudo[@]}" tee "$dir/tpconf-deb-src.list" >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq
}
