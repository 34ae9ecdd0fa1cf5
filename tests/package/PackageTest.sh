#!/usr/bin/env bash
# The package test: CPack packs what this build tree installs, as scripts/package.sh does
# for a release build, and scripts/check-package.sh checks the result.
#
#   PackageTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
out="$build/package-test"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || {
    cat "$out.log" >&2
    exit 1
}
deb="$(find "$out" -maxdepth 1 -name 'tpconf_*.deb')"
[ -n "$deb" ] || { echo "cpack made no package" >&2; cat "$out.log" >&2; exit 1; }
exec "$source_dir/scripts/check-package.sh" "$deb"
