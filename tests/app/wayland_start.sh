#!/usr/bin/env bash
# The installed-style game on Wayland: run inside scripts/with-weston.sh, it
# starts GAME on Qt's Wayland platform with a fresh store and sees it stay up,
# sees a second copy end at once with status 0 saying the first one runs, and
# sees the first one still up afterwards.
#   with-weston.sh tests/app/wayland_start.sh GAME
set -uo pipefail
game=${1:?usage: wayland_start.sh GAME}
[ -n "${WAYLAND_DISPLAY:-}" ] || { echo "wayland_start: no Wayland display (run it through with-weston.sh)" >&2; exit 2; }
scratch=$(mktemp -d /tmp/marroway-wayland-start.XXXXXX)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "wayland_start: $*" >&2; [ -f "$scratch/first.log" ] && cat "$scratch/first.log" >&2; exit 1; }

export XDG_CONFIG_HOME=$scratch/config
"$game" >"$scratch/first.log" 2>&1 &
pid=$!
# Its lock is taken before the display is opened: the game is then up on
# Wayland once it has run a while on its own event loop.
lock=$XDG_CONFIG_HOME/Marroway/marroway.lock
for _ in $(seq 100); do
  [ -f "$lock" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended at start"
  sleep 0.1
done
[ -f "$lock" ] || fail "the game took no lock in $lock within 10 s"
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the game ended in its first seconds"
grep -qi "could not\|failed to load\|no qt platform plugin" "$scratch/first.log" &&
  fail "the game could not open its platform"
echo "wayland_start: the game runs on Wayland"

timeout 20 "$game" >"$scratch/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second copy ended with status $status: $(cat "$scratch/second.log")"
grep -q "already running" "$scratch/second.log" || fail "the second copy did not say why it ended: $(cat "$scratch/second.log")"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended when the second started"
echo "wayland_start: a second copy ended at once with status 0; the first runs on"
