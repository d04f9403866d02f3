#!/usr/bin/env bash
# Makes the README's screenshots under Xvfb, driven by the real-window test
# (20 presses of help, then a screenshot once the simulator's bars show):
#   docs/screenshot.png     the program in test mode in an 800 x 1000 window;
#   docs/screenshot-ru.png  the same in Russian at 450 x 800, with the
#                           configuration drawer open.
# The build directory is "build", or the one named by BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
./scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The program, the test that drives it and the Russian translation beside it.
cmake --build "$build" --target korvantis real_window_test korvantis_translations
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x1100x24 -dpi 96" \
  "$build/test/real_window_test" "$build/src/korvantis" "$PWD/docs/screenshot.png" "$PWD/docs/screenshot-ru.png"
echo "docs/screenshot.png and docs/screenshot-ru.png written"
