#!/usr/bin/env bash
# Formats every C++ source with the checked-in .clang-format; with --check, only reports what differs.
# Works on the files on disk (a copied tree or a release tarball has no version control), skipping build
# output and fetched modules; fails when it finds no source at all, so a check that checked nothing
# never passes.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  --check | "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
mapfile -t files < <(find . \( -path './build*' -o -path ./out -o -path ./.git -o -name node_modules \) -prune \
  -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | LC_ALL=C sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no C++ sources found below $(pwd)" >&2
  exit 1
fi
if [ "${1:-}" = "--check" ]; then
  exec clang-format --dry-run -Werror "${files[@]}" </dev/null
fi
clang-format -i "${files[@]}" </dev/null
