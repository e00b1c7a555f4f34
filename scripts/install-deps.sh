#!/usr/bin/env bash
# Installs the Debian packages the project needs: with --play only what building and playing the game
# needs, otherwise everything for building, testing, packaging and playing. Skips what is already there;
# uses sudo when not run as root.
set -euo pipefail

play_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libbullet-dev libglm-dev nlohmann-json3-dev libepoxy-dev libstb-dev
  fonts-dejavu-core libgl1-mesa-dri libegl-mesa0
)
test_packages=(
  clang-format xvfb xauth python3
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  dpkg-dev desktop-file-utils appstream
  clang libclang-rt-14-dev
)

case "${1:-}" in
  --play) packages=("${play_packages[@]}") ;;
  "") packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [--play]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
