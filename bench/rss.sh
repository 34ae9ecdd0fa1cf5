#!/usr/bin/env bash
# Peak memory of TPConf with the largest host data file open, against a Qt hello window:
#
#   (peak RSS of TPConf with the file open - peak RSS of the hello window) / file size
#
# The goal is 1.45 at most. Both run on Qt's offscreen platform; TPConf opens the file from
# its command line and ends once it is shown. Each of RUNS rounds (default 3) measures both
# in turn and prints its ratio.
#
#   bench/rss.sh [RUNS] [BUILD_DIR]      (defaults: 3, build-bench, set up as Release
#                                        when it does not exist yet)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source bench/build.sh

runs="${1:-3}"
build="${2:-build-bench}"
ensure_packages "${TPCONF_BUILD_PACKAGES[@]}" libbenchmark-dev time

bench_build "$build" TPConf tpconf_hello_window tpconf_make_largest_file

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/largest.TPD"
"$build/bin/tpconf_make_largest_file" "$file"
size=$(stat -c %s "$file")

# Peak resident set of a command, in KiB.
peak_kib() {
    /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1
    cat "$work/peak"
}

export QT_QPA_PLATFORM=offscreen
echo "file: $size bytes"
for ((round = 1; round <= runs; round++)); do
    hello=$(peak_kib "$build/bin/tpconf_hello_window")
    tpconf=$(TPCONF_BENCH_QUIT_AFTER_OPEN=1 peak_kib "$build/bin/TPConf" "$file")
    awk -v t="$tpconf" -v h="$hello" -v s="$size" -v r="$round" 'BEGIN {
        printf "round %d: TPConf %d KiB, hello window %d KiB, ratio %.2f (goal <= 1.45)\n",
               r, t, h, (t - h) * 1024 / s }'
done
