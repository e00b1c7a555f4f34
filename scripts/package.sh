#!/usr/bin/env bash
# Builds the Debian package (release, without the tests) with CPack and prints its path.
# Usage: scripts/package.sh [OUT_DIR]   (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --play
if ! command -v dpkg-shlibdeps >/dev/null; then
  scripts/install-deps.sh
fi
build=${1:-build/package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/curbside_*.deb
