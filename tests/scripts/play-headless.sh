#!/usr/bin/env bash
# A newcomer's terminal: `scripts/play.sh --headless` prints a few lines at most (the progress line while it
# builds, then the game's outcome) and ends with the outcome line; with --verbose the game's diagnostic
# lines come too. Builds into BUILD_DIR (kept between runs, so later runs only rebuild what changed).
# Usage: tests/scripts/play-headless.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: $0 BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

BUILD_DIR=$build scripts/play.sh --headless --prefs "$work/quiet.prefs" >"$work/quiet.txt" 2>&1 || status=$?
lines=$(wc -l <"$work/quiet.txt")
last=$(tail -n 1 "$work/quiet.txt")
if [ "$status" -ne 0 ] || [ "$lines" -gt 15 ] || ! [[ $last =~ ^level\ 1\ \(day\):\ win,\  ]]; then
  echo "play.sh --headless: exit status $status, $lines lines, the last: '$last' (expected 0, at most 15," \
    "the outcome line); it printed:" >&2
  cat "$work/quiet.txt" >&2
  exit 1
fi

BUILD_DIR=$build scripts/play.sh --headless --verbose --prefs "$work/verbose.prefs" >"$work/verbose.txt" 2>&1
if ! grep -qx 'counter value : 1' "$work/verbose.txt" || [ "$(tail -n 1 "$work/verbose.txt")" != "$last" ]; then
  echo "play.sh --headless --verbose printed no diagnostic lines, or another outcome:" >&2
  tail -n 20 "$work/verbose.txt" >&2
  exit 1
fi
echo "play.sh --headless: $lines lines, ending with '$last'; --verbose: $(wc -l <"$work/verbose.txt") lines"
