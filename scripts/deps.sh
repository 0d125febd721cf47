#!/usr/bin/env bash
# Installs the Debian packages Orvessa needs to build, run and test, when any are missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  liballegro5-dev liballegro-image5-dev liballegro-ttf5-dev liballegro-audio5-dev liballegro-acodec5-dev
  fonts-liberation
  libgtest-dev libbenchmark-dev clang libclang-rt-dev
  clang-format clang-tidy
  xvfb xdotool x11-utils imagemagick openbox wmctrl
  gettext devscripts
  dpkg-dev file desktop-file-utils appstream lintian groff man-db
  libfreetype-dev
  libx11-dev libopenal-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
