#!/usr/bin/env bash
# Builds and starts Marroway. With arguments, runs the exact analysis of the
# game's mathematics instead (scripts/run.sh par [--json] ...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ "${1:-}" = "par" ]; then
  shift
  cmake --build build -j "$(nproc)" --target marroway-par >/dev/null
  exec ./build/tools/par/marroway-par "$@"
fi
cmake --build build -j "$(nproc)" --target marroway >/dev/null
# The game looks for its sounds in the current folder first: they are built beside it.
cd build
exec ./marroway
