#!/usr/bin/env bash
# Builds the host data decoder's libFuzzer target with clang and runs it.
#
#   scripts/fuzz.sh [SECONDS]      (default 60)
#
# New inputs the fuzzer finds go to build-fuzz/corpus (the committed seeds in fuzz/corpus
# stay as they are); an input that crashes is saved under fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi

ensure_packages "${TPCONF_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTPCONF_BUILD_FUZZ=ON -DTPCONF_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target tpconf_fuzz_host_data_decode -j "$(tpconf_jobs)"

# libFuzzer would stay below 4,096 bytes (about five hosts) unless told otherwise. 256 KiB
# hold all 255 hosts with short lists, or two hosts whose 255 target files and 255
# extensions all have names of the longest length.
max_len=262144

mkdir -p build-fuzz/corpus fuzz/findings
exec build-fuzz/bin/tpconf_fuzz_host_data_decode \
    -max_total_time="$seconds" -max_len="$max_len" -artifact_prefix=fuzz/findings/ \
    build-fuzz/corpus fuzz/corpus
