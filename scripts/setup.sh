#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the game and the tests need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libxcb1-dev
  libqt6multimedia6 qt6-qpa-plugins libgl1-mesa-dev
  python3 xvfb xauth xdotool imagemagick fonts-liberation
  dpkg-dev fakeroot file lintian appstream desktop-file-utils
  dieharder nlohmann-json3-dev
  parallel slurmctld slurmd slurm-client munge
  python3-pyatspi
  at-spi2-core
  dbus-daemon
  qt6-wayland
  libwayland-dev libwayland-bin wayland-protocols qt6-base-private-dev
  weston
  qt6-l10n-tools
  qt6-tools-dev
  strace
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
