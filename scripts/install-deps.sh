#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Both ./run.sh and ./test.sh call this; add new package names to PACKAGES only.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6
  libusb-1.0-0-dev
  libsqlite3-dev
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev libx11-dev
  libfontconfig-dev
  xvfb xauth
  fonts-wqy-microhei
  qt6-translations-l10n
  clang-format-14
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
