#!/usr/bin/env bash
# Builds a libFuzzer target with clang and runs it.
#
#   scripts/fuzz.sh [SECONDS] [TARGET]      (default 60 seconds, the host data decoder)
#
# TARGET is host_data_decode, or one of the site-list readers: filezilla, winscp, ffftp.
# New inputs the fuzzer finds go to build-fuzz/corpus (build-fuzz/corpus-TARGET for the
# readers; the committed seeds stay as they are); an input that crashes is saved under
# fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds="${1:-60}"
target="${2:-host_data_decode}"
case "$target" in
    host_data_decode) binary=tpconf_fuzz_host_data_decode; seeds=fuzz/corpus; found=build-fuzz/corpus ;;
    filezilla|winscp|ffftp)
        binary="tpconf_fuzz_${target}_read"; seeds="fuzz/sites/$target"; found="build-fuzz/corpus-$target" ;;
    *) seconds=x ;;
esac
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS] [host_data_decode|filezilla|winscp|ffftp]" >&2
    exit 2
fi

ensure_packages "${TPCONF_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTPCONF_BUILD_FUZZ=ON -DTPCONF_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target "$binary" -j "$(tpconf_jobs)"

# libFuzzer would stay below 4,096 bytes (about five hosts) unless told otherwise. 256 KiB
# hold all 255 hosts with short lists, or two hosts whose 255 target files and 255
# extensions all have names of the longest length (and site lists of as many sites).
max_len=262144

mkdir -p "$found" fuzz/findings
exec "build-fuzz/bin/$binary" \
    -max_total_time="$seconds" -max_len="$max_len" -artifact_prefix=fuzz/findings/ \
    "$found" "$seeds"
