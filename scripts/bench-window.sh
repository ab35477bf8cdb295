#!/usr/bin/env bash
# Times the real game window in a virtual X server (or, with --wayland, a
# headless Wayland compositor) at one or more screen sizes and prints a table:
# spin time, the game's and the display server's CPU during a spin, context
# switches a spin, the press to the first frame, gaps between frames of the
# reels, and idle CPU and wake-ups a second. Each size is run ROUNDS times
# (default 1); the table shows every round.
# Usage: scripts/bench-window.sh [--wayland] [WIDTHxHEIGHT ...]
#        (default 800x600 1920x1080 3840x2160)
# Environment: ROUNDS, BENCH_DISPLAY (default :99), BENCH_SPINS (default 20),
# BENCH_SEED (default 1: the same games every round, none of them free).
set -euo pipefail
cd "$(dirname "$0")/.."
wayland=
if [ "${1:-}" = --wayland ]; then
  wayland=1
  shift
fi
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(800x600 1920x1080 3840x2160)
rounds=${ROUNDS:-1}
display=${BENCH_DISPLAY:-:99}
cmake --build build --target WindowBench >/dev/null

rows=()
for size in "${sizes[@]}"; do
  for ((round = 1; round <= rounds; ++round)); do
    if [ -n "$wayland" ]; then
      # shellcheck disable=SC2016
      out=$(scripts/with-weston.sh --size "$size" sh -c 'XSERVER_PID=$WESTON_PID exec ./build/bench/WindowBench') ||
        exit 1
    else
      Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
      xpid=$!
      for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
      out=$(DISPLAY=$display XSERVER_PID=$xpid ./build/bench/WindowBench) || { kill "$xpid"; exit 1; }
      kill "$xpid"; wait "$xpid" 2>/dev/null || true
    fi
    echo "$out" | grep -v '^ROW' >&2
    rows+=("$(echo "$out" | grep '^ROW' | cut -d' ' -f2-)")
  done
done

printf '\n%-10s | %-17s | %-8s | %-8s | %-8s | %-11s | %-16s | %-9s | %-16s\n' \
  screen 'spin s, med (max)' 'game %' 'server %' 'switches' '1st frame ms' 'gaps ms p99/max' 'gaps>15' 'idle % / wakes/s'
printf -- '-----------+-------------------+----------+----------+----------+-------------+------------------+-----------+-----------------\n'
for r in "${rows[@]}"; do
  read -r scr med mx cpu xcpu sw p99 gmax over idle wakes first <<<"$r"
  printf '%-10s | %5s (%5s)     | %8s | %8s | %8s | %11s | %7s / %6s | %9s | %6s / %5s\n' \
    "$scr" "$med" "$mx" "$cpu" "$xcpu" "$sw" "$first" "$p99" "$gmax" "$over" "$idle" "$wakes"
done
