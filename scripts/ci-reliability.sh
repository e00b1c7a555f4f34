#!/usr/bin/env bash
# The reliability checks CI runs after the test suite: each of the five fuzz targets for 40 s (two at a
# time, in their own clang build: three rounds, two minutes in all), a 3-minute soak of two random players
# and 50 kills during play, on the sanitizer build in BUILD_DIR (default build/asan). About 15 minutes on
# two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/fuzz.sh 40
scripts/soak.sh --minutes 3 --seed 1 --jobs 2
scripts/killtest.sh --kills 50 --jobs 2
