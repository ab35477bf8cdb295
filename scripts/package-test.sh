#!/usr/bin/env bash
# Builds the Debian package from a build folder (build/ by default, as the test
# script leaves it), checks it with lintian, appstreamcli and
# desktop-file-validate, installs it with apt-get, starts the installed game in
# a virtual X server and plays it by its controls' accessible names (the window
# comes up; credits added through the menu are stored), quits it and removes
# the package again. Needs root (or sudo).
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
cmake --build "$build" -j "$(nproc)" --target marroway marroway_sounds marroway_package_docs >/dev/null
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
installed=
cleanup() {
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

# Played by the controls' accessible names (AT-SPI), in a D-Bus session of its
# own: the window comes up, Add Credits in the player menu, Exit, Quit.
# Debian's own Python, where python3-pyatspi is.
/usr/bin/python3 tests/e2e/package_play.py "$game" "$scratch/game.log" "$scratch/cwd" ||
  fail "the installed game did not play by its names"
# The game says at start which sound files it found nowhere.
! grep -q 'sound files not found' "$scratch/game.log" ||
  fail "the installed game does not find its sounds: $(grep 'sound files not found' "$scratch/game.log")"
say "the game found its sounds in /usr/share/marroway/sounds"
store=$XDG_CONFIG_HOME/Marroway/Marroway.ini
grep -q '^CredIn=1000$' "$store" 2>/dev/null || fail "no credits stored in $store after the menu's Add Credits"
say "1000 credits added through the menu are stored in $store"

timeout 300 $SUDO apt-get remove -y -qq marroway >"$scratch/apt.log" 2>&1 ||
  fail "apt-get could not remove marroway: $(tail -5 "$scratch/apt.log")"
installed=
[ ! -e "$game" ] || fail "$game is still there after the package was removed"
say "removed; the package passes"
