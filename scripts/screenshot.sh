#!/usr/bin/env bash
# Makes docs/screenshot.png: the program in test mode in an 800 x 1000 window
# under Xvfb, driven by the real-window test (20 presses of help, then a
# screenshot once the simulator's bars show).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target korvantis real_window_test
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x1100x24 -dpi 96" \
  build/test/real_window_test "$PWD/build/src/korvantis" "$PWD/docs/screenshot.png"
echo "docs/screenshot.png written"
