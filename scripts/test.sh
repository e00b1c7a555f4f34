#!/usr/bin/env bash
# Checks the formatting and the scripts (shellcheck), builds the project with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test (ctest arguments pass through: scripts/test.sh -L e2e,
# scripts/test.sh -R Session).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/format.sh --check
shellcheck -x scripts/*.sh .ci/run tests/scripts/*.sh
build=${BUILD_DIR:-build/asan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Asan >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
[ $# -gt 0 ] || scripts/ci-reliability.sh  # the whole suite only: fuzzing, soak and kills
[ $# -gt 0 ] || scripts/web.sh test        # the whole suite only: the browser build and its tests
