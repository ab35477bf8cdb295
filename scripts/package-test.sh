#!/usr/bin/env bash
# Builds the Debian package from a build folder (build/ by default, as the test
# script leaves it), checks it with lintian, appstreamcli and
# desktop-file-validate, installs it with apt-get, starts the installed game in
# a virtual X server (the window comes up; credits added through the menu are
# stored), quits it and removes the package again. Needs root (or sudo).
#   bash scripts/package-test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$(pwd)
id=io.github.marroway.Marroway
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo

say() { echo "package-test: $*"; }
fail() {
  echo "package-test: $*" >&2
  exit 1
}

bash scripts/setup.sh

# ---- The package ----
# The package installs into /usr whatever prefix the build was configured for.
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$(nproc)" --target marroway marroway_sounds marroway_package_docs marroway-layout >/dev/null
out=$build/package
rm -f "$out"/marroway_*.deb
(cd "$build" && cpack -G DEB -B "$root/$out" >/dev/null) || fail "cpack failed"
debs=("$out"/marroway_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no package in $out"
say "built $deb"

# ---- Checks ----
# lintian fails on errors; its warnings are shown.
lintian --fail-on error "$deb" ||
  fail "lintian found errors in $deb"
appstreamcli validate --pedantic --no-net "assets/$id.metainfo.xml" || fail "the AppStream metadata is not valid"
desktop-file-validate "assets/$id.desktop" || fail "the desktop entry is not valid"
# The game opens on Wayland desktops too: the package pulls in Qt's Wayland plugin.
dpkg-deb -f "$deb" Depends | grep -qw qt6-wayland || fail "the package does not depend on qt6-wayland"

# ---- Installed and played ----
scratch=$(mktemp -d /tmp/marroway-package-test.XXXXXX)
xvfb_pid=
game_pid=
installed=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$installed" ] && $SUDO apt-get remove -y -qq marroway >/dev/null 2>&1
  rm -rf "$scratch"
  return 0
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
# --reinstall: a copy of the same version left installed is replaced by this one.
timeout 300 $SUDO apt-get install -y -qq --reinstall "$(realpath "$deb")" >"$scratch/apt.log" 2>&1 ||
  fail "apt-get could not install $deb: $(tail -5 "$scratch/apt.log")"
installed=1
game=$(dpkg -L marroway | grep -E '^/usr/(games|bin)/marroway$' | head -1)
[ -x "$game" ] || fail "the package installs no marroway executable"
for f in Marroway-Win.wav Marroway-QuietClonk.wav DU-Ding.wav DU-Clonk.wav; do
  [ -f "/usr/share/marroway/sounds/$f" ] || fail "the package installs no /usr/share/marroway/sounds/$f"
done
version=$("$game" --version) || fail "$game --version failed"
say "installed $game ($version)"

# A screen of its own, a fresh store and runtime folder, and a working folder
# with no sounds in it, so that the installed ones are the ones found.
width=1024 height=768
mkdir -m 700 "$scratch/runtime" && mkdir "$scratch/config" "$scratch/cwd"
mkfifo "$scratch/displayfd"
exec {fd}<>"$scratch/displayfd"
Xvfb -displayfd "$fd" -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 2>/dev/null &
xvfb_pid=$!
read -r -t 20 -u "$fd" display || fail "Xvfb did not start"
exec {fd}>&-
export DISPLAY=:$display XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
unset QT_QPA_PLATFORM
(cd "$scratch/cwd" && exec "$game") >"$scratch/game.log" 2>&1 &
game_pid=$!

# Where each control is: the game's own layout table, printed by the build's tool.
layout_tool=$(find "$build" -name marroway-layout -type f -perm -u+x | head -1)
[ -n "$layout_tool" ] || fail "no marroway-layout in $build"
layout=$("$layout_tool") || fail "$layout_tool failed"
# The centre "x y" of a window's control, in its own pixels.
centre() {
  python3 -c 'import json, sys
x, y, w, h = json.load(sys.stdin)["windows"][sys.argv[1]][sys.argv[2]]
print(x + w / 2, y + h / 2)' "$1" "$2" <<<"$layout" || fail "no control $2 of $1 in the layout table"
}

# The 800 x 600 display is scaled to fit the screen and centred: a control's
# centre (x, y) in display pixels is clicked where it is drawn.
click() {
  local at
  at=$(awk -v x="$1" -v y="$2" -v w=$width -v h=$height 'BEGIN {
    s = w / 800 < h / 600 ? w / 800 : h / 600
    printf "%d %d", (w - 800 * s) / 2 + x * s + 0.5, (h - 600 * s) / 2 + y * s + 0.5 }')
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  sleep 0.3
}
window() { timeout 3 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_window() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt "$deadline" ]; do
    window "$1" | grep -q . && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended ($(tail -5 "$scratch/game.log"))"
    sleep 0.2
  done
  fail "no window '$1' within $2 s ($(tail -5 "$scratch/game.log"))"
}

wait_window '^Marroway$' 20
say "the game's window is up"
# The game says at start which sound files it found nowhere.
! grep -q 'sound files not found' "$scratch/game.log" ||
  fail "the installed game does not find its sounds: $(grep 'sound files not found' "$scratch/game.log")"
say "the game found its sounds in /usr/share/marroway/sounds"
sleep 0.5
# shellcheck disable=SC2046
click $(centre Form1 Command2) # Menu
wait_window '^Player Menu$' 10
eval "$(xdotool getwindowgeometry --shell "$(window '^Player Menu$')")"
# The menu is laid out in its own pixels and scaled with the display (never below 1).
menu_click() {
  local at
  at=$(awk -v x="$1" -v y="$2" -v mx="$X" -v my="$Y" -v w=$width -v h=$height 'BEGIN {
    s = w / 800 < h / 600 ? w / 800 : h / 600
    if (s < 1) s = 1
    printf "%d %d", mx + x * s + 0.5, my + y * s + 0.5 }')
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  sleep 0.3
}
# The menu shows 1000 credits to add when it opens: Add Credits, then Exit.
# shellcheck disable=SC2046
menu_click $(centre frmMenu cmdSet)
# shellcheck disable=SC2046
menu_click $(centre frmMenu cmdExit)
store=$XDG_CONFIG_HOME/Marroway/Marroway.ini
deadline=$((SECONDS + 10))
until grep -q '^CredIn=1000$' "$store" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "no credits stored in $store after the menu's Add Credits"
  sleep 0.2
done
say "1000 credits added through the menu are stored in $store"
# shellcheck disable=SC2046
click $(centre Form1 QuitCommand) # Quit
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$game_pid" 2>/dev/null && fail "Quit did not end the game"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
say "the game quit with status 0"

timeout 300 $SUDO apt-get remove -y -qq marroway >"$scratch/apt.log" 2>&1 ||
  fail "apt-get could not remove marroway: $(tail -5 "$scratch/apt.log")"
installed=
[ ! -e "$game" ] || fail "$game is still there after the package was removed"
say "removed; the package passes"
