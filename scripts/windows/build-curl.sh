#!/usr/bin/env bash
# Builds Debian's libcurl for x86_64-w64-mingw32 into the cache, once per recipe, and
# prints the install prefix: a static library for plain FTP, the protocol the download
# tool speaks. No TLS, no compression, no IDN; nothing of the build machine's. HTTP
# stays in, since Debian's 7.88 source does not link without it (FTP's reply reader
# calls the header-size limit kept in http.c); FtpSession allows FTP alone on every
# transfer.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
source scripts/windows/env.sh

prefix="$(tpconf_curl_prefix)"
if tpconf_cached_build_ready "$prefix"; then
    echo "$prefix"
    exit 0
fi
work="$prefix.work"
tpconf_unpack_source curl "$(tpconf_curl_source_version)" "$work"

options=(
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF
    -DCURL_ENABLE_SSL=OFF -DCURL_USE_OPENSSL=OFF -DCURL_USE_SCHANNEL=OFF
    -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF
    -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF
    -DENABLE_UNIX_SOCKETS=OFF -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON
    # FTP, and HTTP for the reason above; no other protocol.
    -DCURL_DISABLE_DICT=ON -DCURL_DISABLE_FILE=ON
    -DCURL_DISABLE_GOPHER=ON -DCURL_DISABLE_IMAP=ON -DCURL_DISABLE_MQTT=ON
    -DCURL_DISABLE_POP3=ON -DCURL_DISABLE_RTSP=ON -DCURL_DISABLE_SMB=ON
    -DCURL_DISABLE_SMTP=ON -DCURL_DISABLE_TELNET=ON -DCURL_DISABLE_TFTP=ON
    -DCURL_DISABLE_ALTSVC=ON -DCURL_DISABLE_HSTS=ON -DCURL_DISABLE_COOKIES=ON
)
echo "Building libcurl for Windows (cached in $prefix)" >&2
cmake -G Ninja -S "$work/src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$TPCONF_TOOLCHAIN_FILE" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}" >"$work/configure.log" 2>&1 || {
    tail -40 "$work/configure.log" >&2
    exit 1
}
cmake --build "$work/build" -j "$(tpconf_jobs)" >"$work/build.log" 2>&1 || {
    tail -40 "$work/build.log" >&2
    exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1
mkdir -p "$prefix/share/doc/curl"
cp "$work/src/COPYING" "$prefix/share/doc/curl/COPYING"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
