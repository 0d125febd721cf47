#!/usr/bin/env bash
# Installs the Debian packages Orvessa needs, when any are missing: with --player only what building,
# installing and playing the game needs; without it also what the tests, benchmarks and analysers need.
set -euo pipefail

# Building the game and its Debian package, and running it.
player_packages=(
  build-essential cmake pkg-config file
  liballegro5-dev liballegro-image5-dev liballegro-ttf5-dev liballegro-audio5-dev liballegro-acodec5-dev
  libspeechd-dev
  fonts-liberation
)

# The tests, the benchmarks, the analysers and the checks of the package.
packages=(
  git
  libgtest-dev libbenchmark-dev clang libclang-rt-dev
  clang-format clang-tidy
  xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox wmctrl stress-ng ccache ninja-build python3
  xfwm4 dbus mutter metacity marco mate-settings-daemon-common kwin-x11 kwin-style-breeze
  speech-dispatcher
  gettext devscripts
  dpkg-dev file desktop-file-utils appstream lintian groff man-db
  libfreetype-dev
  libx11-dev libxrandr-dev libxrender-dev libopenal-dev
)

case "${1:-}:$#" in
  --player:1) packages=("${player_packages[@]}") ;;
  :0) packages=("${player_packages[@]}" "${packages[@]}") ;;
  *)
    echo "usage: scripts/deps.sh [--player]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # Debian installs no sudo unless asked to: say what to run rather than fail on it.
    echo "Missing packages; as root, run: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
