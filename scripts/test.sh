#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then runs the
# core tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
python3 scripts/check-includes.py .

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARROWAY_SANITIZE=ON \
  -DMARROWAY_UI=OFF -DMARROWAY_TOOLS=OFF -DMARROWAY_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs" --target core_tests
ctest --test-dir build-asan --output-on-failure -j "$jobs" -R '^[A-Za-z0-9_]+\.' 
