#!/usr/bin/env bash
# Builds the game (release, without the tests) and starts it. Extra arguments go to the game, e.g. --headless.
# While it installs what the game needs and builds it, one progress line shows; the whole output goes to
# BUILD_DIR/play.log (BUILD_DIR defaults to build/play), named when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/progress.sh
. scripts/progress.sh
build=${BUILD_DIR:-build/play}

progress_start play "$build/play.log" "installing what the game needs and building it"
progress_step "installing packages" env INSTALL_LOG="$build/install-deps.log" scripts/install-deps.sh --play
if [ ! -f "$build/build.ninja" ]; then
  progress_step "configuring" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
fi
progress_step "building" cmake --build "$build" --target curbside
progress_end
exec "$build/app/curbside" --data data "$@"
