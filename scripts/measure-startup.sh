#!/usr/bin/env bash
# Measures the program's start-up time to the first frame, its resident memory
# and its idle CPU use under Xvfb, next to a bare Qt Quick window of the same
# size. Builds first (release build in build-release).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANTIS_BUILD_TESTS=OFF
cmake --build build-release --target korvantis bare_window startup_measure
runs="${1:-9}"
xvfb-run -a -s "-screen 0 1280x1100x24 -dpi 96" \
  build-release/bench/startup_measure "$PWD/build-release/src/korvantis" "$PWD/build-release/bench/bare_window" "$runs"
