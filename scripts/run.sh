#!/usr/bin/env bash
# Builds and starts Marroway. Until the game window lands, this runs the exact
# analysis of the game's mathematics (marroway-par) and prints its report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target marroway-par >/dev/null
exec ./build/tools/par/marroway-par "$@"
