#!/usr/bin/env bash
# The long reliability runs, one at a time and at low priority:
#   bash scripts/reliability.sh kill      [kills, default 500]
#   bash scripts/reliability.sh rng       [draws per test, default 100000000]
#   bash scripts/reliability.sh memory    [games, default 10000000]
#   bash scripts/reliability.sh sanitize  [games, default 1000000]
#   bash scripts/reliability.sh all
# Each builds what it needs first (build/ as the test script makes it, and
# build-asan/ for the sanitizer run). The test script runs their short forms.
set -euo pipefail
cd "$(dirname "$0")/.."

release() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j "$(nproc)" --target "$@"
}

kill_soak() {
  release store_tests
  MARROWAY_KILLS="${1:-500}" nice build/tests/store/store_tests --gtest_filter='KillSoak.*'
}

rng() {
  release marroway-rngtest
  nice build/tools/rngtest/marroway-rngtest --draws "${1:-100000000}"
}

memory() {
  release marroway-soak
  nice /usr/bin/time -v build/tools/soak/marroway-soak --games "${1:-10000000}" 2>&1 |
    grep -E $'^[^\t]|Maximum resident|Elapsed'  # the soak's report, and two lines of time's
}

sanitize() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARROWAY_SANITIZE=ON \
    -DMARROWAY_UI=OFF -DMARROWAY_TOOLS=ON -DMARROWAY_BENCH=OFF >/dev/null
  cmake --build build-asan -j "$(nproc)" --target marroway-soak
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    nice build-asan/tools/soak/marroway-soak --games "${1:-1000000}"
}

case "${1:-}" in
  kill) kill_soak "${2:-}" ;;
  rng) rng "${2:-}" ;;
  memory) memory "${2:-}" ;;
  sanitize) sanitize "${2:-}" ;;
  all) kill_soak "" && rng "" && memory "" && sanitize "" ;;
  *) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
