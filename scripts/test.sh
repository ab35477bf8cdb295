#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then runs the
# core tests and a short soak of games again under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
python3 scripts/check-includes.py .

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The tools are configured only for the soak (games through the engine); the
# name pattern below runs the GoogleTest cases and the soak's short form.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARROWAY_SANITIZE=ON \
  -DMARROWAY_UI=OFF -DMARROWAY_TOOLS=ON -DMARROWAY_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs" --target core_tests marroway-soak
ctest --test-dir build-asan --output-on-failure -j "$jobs" -R '^[A-Za-z0-9_]+\.' 

# The simulator built for long runs (profile-guided) must play the same games.
bash scripts/build-sim-pgo.sh
