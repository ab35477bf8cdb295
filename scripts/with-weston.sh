#!/usr/bin/env bash
# Runs a command under a headless Wayland compositor (weston, drawing with
# pixman into memory) and stops the compositor afterwards. The command gets a
# runtime folder and a display of its own, and QT_QPA_PLATFORM=wayland, so any
# Qt program in it opens its windows on Wayland. The command's exit status is
# this script's; 77 (skipped) when weston is not installed.
# With --nested, weston shows its output in a window of an Xvfb server of its
# own instead (its X11 backend): it then has a keyboard and a pointer, which it
# takes from X, so `xdotool` in the command (which keeps DISPLAY) types and
# clicks into the Wayland windows, and the windows it shows are activated.
#   scripts/with-weston.sh [--size WIDTHxHEIGHT] [--nested] [--] COMMAND [ARG...]
# Environment: WESTON_SIZE (default 1920x1080), WESTON_LOG (weston's log file;
# shown on failure, a temporary one by default), WESTON_ARGS (more options).
# Inside the command: WAYLAND_DISPLAY, XDG_RUNTIME_DIR, WESTON_PID.
set -uo pipefail

size=${WESTON_SIZE:-1920x1080}
nested=
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size=$2; shift 2 ;;
    --size=*) size=${1#--size=}; shift ;;
    --nested) nested=1; shift ;;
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
if [ -n "$nested" ] && ! command -v Xvfb >/dev/null; then
  echo "with-weston: --nested needs Xvfb (scripts/setup.sh installs it)" >&2
  exit 77
fi

runtime=$(mktemp -d /tmp/marroway-weston.XXXXXX)
chmod 700 "$runtime"
log=${WESTON_LOG:-$runtime/weston.log}
socket=wayland-marroway
weston_pid=
xvfb_pid=
cleanup() {
  if [ -n "$weston_pid" ] && kill -0 "$weston_pid" 2>/dev/null; then
    kill "$weston_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$weston_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --debug lets weston-screenshooter take pictures of the output. No idle
# timeout: a long test must not see the output blanked.
backend=(--backend=headless-backend.so)
x_display=
if [ -n "$nested" ]; then
  # An X server of the same size; weston's window covers it, so the pointer
  # and the keyboard's focus (PointerRoot: no window manager) are on it.
  mkfifo "$runtime/displayfd"
  exec {fd}<>"$runtime/displayfd"
  Xvfb -displayfd "$fd" -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 2>/dev/null &
  xvfb_pid=$!
  read -r -t 20 -u "$fd" x_display || { echo "with-weston: Xvfb did not start" >&2; exit 1; }
  exec {fd}>&-
  x_display=:$x_display
  backend=(--backend=x11-backend.so)
fi
# shellcheck disable=SC2086
DISPLAY=$x_display XDG_RUNTIME_DIR=$runtime weston "${backend[@]}" --use-pixman \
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

keep=(-u DISPLAY)
[ -n "$nested" ] && keep=(DISPLAY="$x_display")
env "${keep[@]}" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  WESTON_PID="$weston_pid" "$@"
status=$?
exit "$status"
