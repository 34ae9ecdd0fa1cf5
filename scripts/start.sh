#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds TPConf and starts it.
#   scripts/start.sh [FILE.TPD]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${TPCONF_BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTPCONF_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(tpconf_jobs)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "TPConf needs a display and none was found; start it under Xvfb with: xvfb-run -a scripts/start.sh" >&2
    exit 1
fi
exec build/bin/TPConf "$@"
