#!/usr/bin/env bash
# Installs the Debian packages the project uses, so that nothing the build or the scripts call is left to
# chance on a fresh machine:
#   scripts/install-deps.sh          everything: building, playing, testing, fuzzing, benchmarks,
#                                    packaging and the browser build
#   scripts/install-deps.sh --play   only what building and playing the game needs
#   scripts/install-deps.sh --web    only what the browser build and its tests need
# Skips what is already there; uses sudo when not run as root. Prints one line when it installs; the
# apt output goes to INSTALL_LOG (default build/install-deps.log) and is shown only when apt fails.
set -euo pipefail
cd "$(dirname "$0")/.."

play_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libbullet-dev libglm-dev nlohmann-json3-dev libepoxy-dev libstb-dev
  fonts-dejavu-core libgl1-mesa-dri libegl-mesa0
)
test_packages=(
  clang-format shellcheck xvfb xauth python3
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  clang libclang-rt-14-dev valgrind python3
  dpkg-dev desktop-file-utils appstream lintian
  python3-pil
)
# emcc's JS tools need Debian's acorn; chromium runs the browser tests (npm fetches their driver).
web_packages=(
  emscripten node-acorn npm chromium python3 python3-fonttools dpkg-dev
  libstb-dev libglm-dev nlohmann-json3-dev fonts-dejavu-core
)

packages=("${play_packages[@]}" "${test_packages[@]}" "${web_packages[@]}")
for arg in "$@"; do
  case $arg in
    --play) packages=("${play_packages[@]}") ;;
    --web) packages=("${web_packages[@]}") ;;
    *) echo "usage: $0 [--play|--web]" >&2; exit 2 ;;
  esac
done

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
  case $p in
    # Any node with npm will do (a machine may have one from elsewhere); Debian's otherwise.
    npm) command -v npm >/dev/null || missing+=(npm) ;;
    *) installed "$p" || missing+=("$p") ;;
  esac
done
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk 'NF && !seen[$0]++')

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
log=${INSTALL_LOG:-build/install-deps.log}
mkdir -p "$(dirname "$log")"
echo "Installing ${#missing[@]} Debian packages (apt output in $log): ${missing[*]}"
if ! { "${sudo[@]}" apt-get update -q &&
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "install-deps: apt-get could not install the packages above (full output in $log)" >&2
  exit 1
fi
