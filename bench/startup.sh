#!/usr/bin/env bash
# Times the start of TPConf up to its shown main window against a Qt hello window
# (tpconf_hello_window), run in turns, and prints the median ratio of their times:
#
#   start to main window, splash's 2 s wait left out  vs  Qt hello window      goal <= 1.3
#
# Both run on Qt's offscreen platform and end once their window is shown. TPConf shows its
# splash for its full 2 s, and those 2 s are taken off its time: what it does before the
# splash shows and after the splash has gone is counted, what it does while the splash
# shows is not (the user is looking at the splash then).
# The ratio of CPU time is shown beside it, since other work on the machine disturbs it less.
#
#   bench/startup.sh [ROUNDS] [BUILD_DIR]      (defaults: 15, build-bench, set up as Release
#                                              when it does not exist yet)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source bench/build.sh

rounds="${1:-15}"
build="${2:-build-bench}"
ensure_packages "${TPCONF_BUILD_PACKAGES[@]}" libbenchmark-dev python3

bench_build "$build" TPConf tpconf_hello_window

export QT_QPA_PLATFORM=offscreen
q() { printf '%q' "$1"; }
echo "rounds: $rounds"
python3 bench/cli/compare.py --less 2 "$rounds" \
    "start-up vs hello window" 1.3 \
    "TPCONF_BENCH_QUIT_AFTER_OPEN=1 $(q "$build/bin/TPConf") 2>/dev/null" \
    "$(q "$build/bin/tpconf_hello_window") 2>/dev/null"
