#!/usr/bin/env bash
# Builds the game (release, without the tests) and starts it. Extra arguments go to the game, e.g. --headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --play
build=${BUILD_DIR:-build/play}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target curbside
exec "$build/app/curbside" --data data "$@"
