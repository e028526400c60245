#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages this project needs. Idempotent: packages that are already
# installed are skipped, and apt-get runs only when something is missing.
#   scripts/install-deps.sh build   compiler, CMake, Qt 6, fonts and the tools the build runs
#                                   (enough to build and run, and to build the Debian package)
#   scripts/install-deps.sh test    everything above plus test, fuzz, X server and packaging tools
set -euo pipefail

profile="${1:-test}"

build_pkgs=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-svg-dev qt6-translations-l10n
  fonts-wqy-zenhei fonttools help2man nlohmann-json3-dev gettext debhelper
  libxlsxwriter-dev
  zlib1g-dev libfontconfig-dev
)
test_pkgs=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox xdotool x11-utils imagemagick
  dpkg-dev file python3 python3-jsonschema locales desktop-file-utils
  python3-openpyxl python3-polib
  lintian appstream man-db shared-mime-info
  chromium poppler-utils bash-completion
  pandoc librsvg2-bin python3-docx
  at-spi2-core dbus-x11 python3-gi gir1.2-atspi-2.0 python3-pyatspi
)

pkgs=("${build_pkgs[@]}")
if [ "$profile" = test ]; then
  pkgs+=("${test_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
