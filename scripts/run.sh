#!/usr/bin/env bash
# Installs the dependencies, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
# The program loads its translation (Korvantis-ru.qm) from the working
# directory: start it from its own folder, where the build puts the file.
cd build/src && exec ./korvantis "$@"
