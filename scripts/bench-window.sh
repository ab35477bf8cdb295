#!/usr/bin/env bash
# Times the real game window in a virtual X server: spin time, CPU while
# spinning and idle, start-up to first frame. Usage: scripts/bench-window.sh [WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."
size=${1:-1280x1024}
cmake --build build --target WindowBench >/dev/null
exec xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" ./build/bench/WindowBench
