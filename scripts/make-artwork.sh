#!/usr/bin/env bash
# Redraws the program's pictures and icon into src/gui/resources from
# src/tools/artwork/main.cpp (Qt's painter, the IPA P Gothic font). The pictures are
# committed, so a normal build never needs this.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-artwork -DTPCONF_BUILD_ARTWORK=ON -DTPCONF_BUILD_TESTS=OFF >/dev/null
cmake --build build-artwork --target tpconf_artwork -j2
QT_QPA_PLATFORM=offscreen build-artwork/bin/tpconf_artwork src/gui/resources
