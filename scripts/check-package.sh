#!/usr/bin/env bash
# Checks a TPConf Debian package: its control fields, that it holds exactly the files an
# installed TPConf needs with the modes they need, and what desktop-file-validate,
# appstreamcli and lintian say about it. Exits non-zero at the first fault.
#
#   scripts/check-package.sh dist/tpconf_VERSION_ARCH.deb
#
# scripts/package.sh runs it on every package it makes; the package test runs it too.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "usage: scripts/check-package.sh PACKAGE.deb" >&2
    exit 2
fi
deb="$1"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check-package: $*" >&2
    exit 1
}

# --- Control fields. The version is the changelog's, and the AppStream metadata must
# announce the same release.
version="$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -SVersion)"
metainfo="$source_dir/data/example.tpconf.tpconf.metainfo.xml"
release="$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)"
[ "$release" = "$version" ] ||
    fail "the newest release in $metainfo is '$release', the changelog's is '$version'"

while IFS='|' read -r name expected; do
    actual="$(dpkg-deb -f "$deb" "$name")"
    [ "$actual" = "$expected" ] || fail "$name is '$actual', expected '$expected'"
done <<EOF
Package|tpconf
Version|$version
Architecture|$(dpkg --print-architecture)
Section|utils
Priority|optional
Homepage|https://tpconf.example/
Maintainer|TPConf project <info@tpconf.example>
EOF
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libssl3 libcurl4 \
    fonts-ipafont-gothic shared-mime-info qt6-translations-l10n; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# --- Contents: exactly these files with these modes, all owned by root, every folder 0755.
{
    echo "-rwxr-xr-x ./usr/bin/TPConf"
    echo "-rwxr-xr-x ./usr/bin/tpd"
    for f in share/applications/tpconf.desktop \
        share/mime/packages/tpconf-hostdata.xml \
        share/metainfo/example.tpconf.tpconf.metainfo.xml \
        share/man/man1/TPConf.1.gz share/man/man1/tpd.1.gz \
        share/man/ja/man1/TPConf.1.gz share/man/ja/man1/tpd.1.gz \
        share/doc/tpconf/copyright share/doc/tpconf/changelog.gz; do
        echo "-rw-r--r-- ./usr/$f"
    done
    for size in 16 22 24 32 48 64 128 256; do
        echo "-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/tpconf.png"
        echo "-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-tidepull-hostdata.png"
    done
} | sort -k2 >"$work/expected"

dpkg-deb -c "$deb" >"$work/listing"
awk '$2 != "root/root" { print "not owned by root: " $0 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "folder mode: " $0 }' "$work/listing" >"$work/wrong"
[ ! -s "$work/wrong" ] || fail "$(cat "$work/wrong")"
awk '$1 !~ /^d/ { print $1, $6 }' "$work/listing" | sort -k2 >"$work/files"
if ! diff -u "$work/expected" "$work/files" >"$work/diff"; then
    fail "the files differ from what an installed TPConf needs (- missing, + unexpected):
$(tail -n +3 "$work/diff")"
fi

# --- The files themselves: icons as big as their folders say, valid desktop entry and
# AppStream metadata.
root="$work/root"
dpkg-deb -x "$deb" "$root"
for png in "$root"/usr/share/icons/hicolor/*/*/*.png; do
    folder="$(basename "$(dirname "$(dirname "$png")")")"
    size="$(file -b "$png" | grep -o '[0-9]* x [0-9]*' | tr -d ' ')"
    [ "$size" = "$folder" ] || fail "${png#"$root"} is $size, not $folder"
done
desktop-file-validate "$root/usr/share/applications/tpconf.desktop" ||
    fail "desktop-file-validate found errors"
appstreamcli validate --no-net --explain \
    "$root/usr/share/metainfo/example.tpconf.tpconf.metainfo.xml" ||
    fail "appstreamcli found errors in the metadata"

# --- lintian: an error fails; everything else it says is shown.
command -v lintian >/dev/null || fail "lintian is not installed"
lintian_status=0
lintian_output="$(lintian --fail-on error --display-info "$deb" 2>&1)" || lintian_status=$?
grep -v 'running with root privileges' <<<"$lintian_output" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors"

echo "check-package: $deb holds what it should and passes its checks"
