#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then runs the
# core tests and a short soak of games again under the address and
# undefined-behaviour sanitizers, and builds, installs, starts and removes the
# Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
python3 scripts/check-includes.py .
bash scripts/check-format.sh

jobs=$(nproc)
# The tests and the benchmarks on, warnings as errors; the prefix the package installs to.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DMARROWAY_BENCH=ON \
  -DMARROWAY_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# A packager's configure: Qt alone, with GoogleTest and Google Benchmark out of sight.
rm -rf build-qt-only
cmake -S . -B build-qt-only -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli >/dev/null
ninja -C build-qt-only -n marroway marroway-par marroway-sim >/dev/null
rm -rf build-qt-only

# The Debian package, from the build above: checked, installed, played, removed.
bash scripts/package-test.sh build

# The tools are configured only for the soak (games through the engine); the
# name pattern below runs the GoogleTest cases and the soak's short form.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARROWAY_SANITIZE=ON \
  -DMARROWAY_UI=OFF -DMARROWAY_TOOLS=ON -DBUILD_TESTING=ON -DMARROWAY_BENCH=OFF -DMARROWAY_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs" --target core_tests marroway-soak
ctest --test-dir build-asan --output-on-failure -j "$jobs" -R '^[A-Za-z0-9_]+\.' 

# The simulator built for long runs (profile-guided) must play the same games.
bash scripts/build-sim-pgo.sh
