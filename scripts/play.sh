#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game, e.g. --headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target curbside
exec "$build/app/curbside" --data data "$@"
