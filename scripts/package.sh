#!/usr/bin/env bash
# Builds the Debian package (release, without the tests, with Debian's hardening flags) with CPack, checks
# it with lintian (no error and no warning allowed, pedantic tags included), plays the demo with the
# unpacked game from another folder and prints the package's path.
# Usage: scripts/package.sh [OUT_DIR]   (default build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${1:-build/package}
# Fortify, stack protector, relro and bind-now, as Debian builds its own packages.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCURBSIDE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" >/dev/null
rm -f "$build"/curbside_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/curbside_*.deb)
# (lintian's own note that it runs as root is left out.)
if ! report=$(lintian --pedantic --fail-on error,warning "$deb" 2>&1 | { grep -v '^running with root privileges' || true; }); then
  echo "$report" >&2
  echo "package: lintian finds errors or warnings in $deb" >&2
  exit 1
fi
[ -z "$report" ] || echo "$report"
# The packaged game, unpacked, plays the demo from another folder: it finds its data from /usr/games.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
if ! (cd / && "$unpacked/usr/games/curbside" --headless --prefs "$unpacked/prefs.txt") | grep -q '^level 1 (day): win'; then
  echo "package: the packaged game did not win the demo from /usr/games" >&2
  exit 1
fi
echo "$deb"
