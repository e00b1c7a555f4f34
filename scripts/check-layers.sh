#!/usr/bin/env bash
# Fails when a lower layer reaches into a higher one:
# - engine/ includes nothing outside engine/ (no game/, vehicle/, adsdk/, app/);
# - game/, vehicle/ and adsdk/ include no backend header (engine/backends/);
# - engine/backends/ knows no game: it never decides by a tag and names no operation that the game
#   registers or its scene files bind.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
fail() {
  echo "layers: $1" >&2
  status=1
}

sources() { git ls-files -- "$@" | grep -E '\.(h|cpp)$' || true; }

while IFS= read -r hit; do
  fail "engine/ includes a higher layer: $hit"
done < <(sources engine | xargs -r grep -nE '^\s*#\s*include\s+"(game|vehicle|adsdk|app|tools|tests)/' || true)

while IFS= read -r hit; do
  fail "a game-side file includes a backend: $hit"
done < <(sources game vehicle adsdk | xargs -r grep -nE '^\s*#\s*include\s+"engine/backends/' || true)

while IFS= read -r hit; do
  fail "the backend decides by a tag: $hit"
done < <(sources engine/backends | xargs -r grep -nE '\b(compareTag|setTag|findWithTag|findAllWithTag)\s*\(' || true)

operations=$( (sources game vehicle | xargs -r grep -hoE '\.operation\("[A-Za-z_0-9]+"' | sed -E 's/.*\("//; s/"$//'
  git ls-files -- 'data/*.json' | xargs -r grep -hoE '"operation": *"[A-Za-z_0-9]+"' | sed -E 's/.*: *"//; s/"$//') | sort -u)
for op in $operations; do
  while IFS= read -r hit; do
    fail "the backend names the game operation \"$op\": $hit"
  done < <(sources engine/backends | xargs -r grep -nF "\"$op\"" || true)
done

if [ "$status" -eq 0 ]; then
  echo "layers: ok"
fi
exit "$status"
