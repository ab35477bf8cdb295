#!/usr/bin/env bash
# Runs a command under a headless Wayland compositor (weston, drawing with
# pixman into memory) and stops the compositor afterwards. The command gets a
# runtime folder and a display of its own, and QT_QPA_PLATFORM=wayland, so any
# Qt program in it opens its windows on Wayland. The command's exit status is
# this script's; 77 (skipped) when weston is not installed.
#   scripts/with-weston.sh [--size WIDTHxHEIGHT] [--] COMMAND [ARG...]
# Environment: WESTON_SIZE (default 1920x1080), WESTON_LOG (weston's log file;
# shown on failure, a temporary one by default), WESTON_ARGS (more options).
# Inside the command: WAYLAND_DISPLAY, XDG_RUNTIME_DIR, WESTON_PID.
set -uo pipefail

size=${WESTON_SIZE:-1920x1080}
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size=$2; shift 2 ;;
    --size=*) size=${1#--size=}; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "with-weston: no command given; usage: $0 [--size WIDTHxHEIGHT] COMMAND [ARG...]" >&2
  exit 2
fi
if ! [[ $size =~ ^([0-9]+)x([0-9]+)$ ]]; then
  echo "with-weston: the size '$size' is not WIDTHxHEIGHT" >&2
  exit 2
fi
width=${BASH_REMATCH[1]}
height=${BASH_REMATCH[2]}
if ! command -v weston >/dev/null; then
  echo "with-weston: weston is not installed (scripts/setup.sh installs it)" >&2
  exit 77
fi

runtime=$(mktemp -d /tmp/marroway-weston.XXXXXX)
chmod 700 "$runtime"
log=${WESTON_LOG:-$runtime/weston.log}
socket=wayland-marroway
weston_pid=
cleanup() {
  if [ -n "$weston_pid" ] && kill -0 "$weston_pid" 2>/dev/null; then
    kill "$weston_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$weston_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --debug lets weston-screenshooter take pictures of the output. No idle
# timeout: a long test must not see the output blanked.
# shellcheck disable=SC2086
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman \
  --width="$width" --height="$height" --socket="$socket" --idle-time=0 --debug \
  --no-config --log="$log" ${WESTON_ARGS:-} </dev/null >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  if ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "with-weston: weston did not start; its log:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! [ -S "$runtime/$socket" ]; then
  echo "with-weston: weston made no display socket in 10 s; its log:" >&2
  cat "$log" >&2
  exit 1
fi

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  WESTON_PID="$weston_pid" "$@"
status=$?
exit "$status"
