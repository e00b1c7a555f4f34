#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and plays the demo with the installed game from another
# folder (/), with no --data: the game must find its data beside its prefix. Validates the desktop entry
# and the AppStream metainfo where the validators are installed. The binary is where the build put it (bin,
# or games as in the Debian package: CURBSIDE_INSTALL_BINDIR).
# Usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
bindir=$(sed -n 's/^CURBSIDE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
game=$prefix/${bindir:-bin}/curbside

out=$(cd / && "$game" --headless --prefs "$prefix/prefs.txt" 2>/dev/null)
echo "$out"
grep -q '^level 1 (day): win' <<<"$out" || { echo "check-install: the installed demo did not win level 1" >&2; exit 1; }
version=$("$game" --version)
grep -q '^curbside [0-9]' <<<"$version" || { echo "check-install: --version printed '$version'" >&2; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix"/share/applications/*.desktop
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml >/dev/null
fi
for size in 16 32 48 256; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/net.curbside.curbside.png"
done
gzip -t "$prefix/share/man/man6/curbside.6.gz"
gzip -t "$prefix/share/doc/curbside/changelog.gz"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$prefix/share/doc/curbside/copyright"
echo "check-install: installed game runs from / ($version)"
