#!/usr/bin/env bash
# Builds marroway-sim for long runs with profile-guided optimisation:
#   bash scripts/build-sim-pgo.sh [BUILD_DIR]      (default build-pgo/)
# The same sources and the same engine: the compiler is only told which
# branches a simulation takes, from a short training run. The script then
# checks that the optimised simulator plays exactly the games of the plain
# one (build/, as the test script makes it) before it says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-pgo}
profile=$(pwd)/$out/profile

configure() {
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARROWAY_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$1" -DCMAKE_EXE_LINKER_FLAGS="$1" >/dev/null
  cmake --build "$out" -j "$(nproc)" --target marroway-sim >/dev/null
}

rm -rf "$profile"
mkdir -p "$profile"
configure "-fprofile-generate=$profile -fprofile-update=single"
"$out/tools/sim/marroway-sim" --games 200000 --threads 1 >/dev/null
"$out/tools/sim/marroway-sim" --games 50000 --threads 1 --gamble suit --gamble-steps 3 --type percent >/dev/null
configure "-fprofile-use=$profile -fprofile-partial-training -Wno-missing-profile"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target marroway-sim >/dev/null
for args in "--games 30000 --seed 7" "--games 10000 --seed 3 --gamble colour --gamble-steps 2"; do
  # shellcheck disable=SC2086
  if ! cmp -s <(build/tools/sim/marroway-sim $args --json | grep -v per_sec) \
              <("$out/tools/sim/marroway-sim" $args --json | grep -v per_sec); then
    echo "the optimised simulator's report differs from the plain one's ($args)" >&2
    exit 1
  fi
done
echo "$out/tools/sim/marroway-sim: the same games as build/tools/sim/marroway-sim"
