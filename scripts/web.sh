#!/usr/bin/env bash
# The browser build (WebAssembly + WebGL2).
#
#   scripts/web.sh deps    install emscripten, chromium and the test packages; build SDL2 and Bullet
#                          for the browser from Debian's source packages (cached outside the clone)
#   scripts/web.sh build   write the site to build/web/ (index.html, the JS, the wasm, the data)
#   scripts/web.sh serve   serve build/web/ on 127.0.0.1 (the address is printed)
#   scripts/web.sh test    build, then run the browser tests in headless chromium
# While it installs, fetches and builds, one progress line shows; the whole output goes to
# build/web.log, and a step that fails says which it was and shows the end of its output.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/progress.sh
. scripts/progress.sh

sdl_version=2.26.5+dfsg-1
bullet_version=3.24+dfsg-2
# The built prefixes live outside the clone, keyed by what went into them.
cache=${CURBSIDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/curbside-web}
prefix=""  # $cache/KEY, once emscripten is installed (see choose_prefix)
jobs=${WEB_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}
# emcc's JS tools need Debian's node modules (acorn); the node on PATH may be another one.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

# The prefix is keyed by the emscripten that builds into it, so it is chosen after emscripten is installed.
choose_prefix() {
  local emcc_version
  emcc_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
  if [ -z "$emcc_version" ]; then
    echo "web: cannot tell emscripten's version from 'emcc --version'" >&2
    exit 1
  fi
  prefix=$cache/emcc$emcc_version-sdl$sdl_version-bullet$bullet_version-1
}

# apt-get source needs a deb-src line for the mirror and suite the machine installs from.
enable_sources() {
  local uris
  uris=$(apt-get source --print-uris libsdl2 2>/dev/null) || uris=""
  if grep -q "libsdl2_" <<<"$uris"; then
    return
  fi
  local list=/etc/apt/sources.list.d/curbside-deb-src.sources
  local uri suite
  uri=$(grep -h -m1 '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}' || true)
  suite=$(grep -h -m1 '^Suites:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}' || true)
  if [ -z "$uri" ]; then
    uri=$(awk '$1=="deb" && $2 !~ /^\[/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
    suite=$(awk '$1=="deb" && $2 !~ /^\[/ {print $3; exit}' /etc/apt/sources.list 2>/dev/null || true)
  fi
  uri=${uri:-http://deb.debian.org/debian}
  # shellcheck source=/dev/null
  suite=${suite:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suite" | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get update -q
}

fetch_sources() {
  local src=$cache/src
  mkdir -p "$src"
  if [ ! -d "$src/sdl2-$sdl_version" ] || [ ! -d "$src/bullet-$bullet_version" ]; then
    enable_sources
    (cd "$src" && apt-get source -q --download-only "libsdl2=$sdl_version" "bullet=$bullet_version")
    rm -rf "$src/sdl2-$sdl_version" "$src/bullet-$bullet_version"
    (cd "$src" && dpkg-source -x "libsdl2_$sdl_version.dsc" "sdl2-$sdl_version" &&
      dpkg-source -x "bullet_$bullet_version.dsc" "bullet-$bullet_version")
  fi
}

# Compiles C or C++ files into one static library: compile_archive LIB FLAGS -- FILES...
compile_archive() {
  local lib=$1
  shift
  local flags=()
  while [ "$1" != "--" ]; do
    flags+=("$1")
    shift
  done
  shift
  local objdir=$lib.objs
  rm -rf "$objdir"
  mkdir -p "$objdir"
  printf '%s\n' "${flags[@]}" >"$objdir/flags"
  local i=0 f
  # shellcheck disable=SC2016  # the inner shell expands its own arguments
  for f in "$@"; do
    i=$((i + 1))
    printf '%s\0%s\0' "$f" "$objdir/$i.o"
  done | xargs -0 -n2 -P "$jobs" sh -c 'echo "emcc $1"; emcc @"$0" -c "$1" -o "$2"' "$objdir/flags"
  emar rcs "$lib" "$objdir"/*.o
  rm -rf "$objdir"
}

build_sdl() {
  local s=$cache/src/sdl2-$sdl_version/src
  local dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual
    loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
    render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix
    video video/emscripten video/yuv2rgb)
  local files=() d
  for d in "${dirs[@]}"; do
    files+=("$s/$d"/*.c)
  done
  mkdir -p "$prefix/lib" "$prefix/include/SDL2"
  compile_archive "$prefix/lib/libSDL2.a" -O2 -I"$s/../include" -I"$s" \
    -Wno-everything -- "${files[@]}"
  cp "$s/../include/"*.h "$prefix/include/SDL2/"
}

build_bullet() {
  local s=$cache/src/bullet-$bullet_version/src
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  compile_archive "$prefix/lib/libBullet.a" -O2 -ffp-contract=off -I"$s" -Wno-everything -- \
    "$s/btLinearMathAll.cpp" "$s/btBulletCollisionAll.cpp" "$s/btBulletDynamicsAll.cpp"
  (cd "$s" && find LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents {} \
    "$prefix/include/bullet/" \; && cp btBulletCollisionCommon.h btBulletDynamicsCommon.h \
    "$prefix/include/bullet/")
}

build_prefix() {
  if [ -f "$prefix/done" ]; then
    return
  fi
  progress_step "fetching the SDL2 and Bullet sources from Debian" fetch_sources
  rm -rf "$prefix"
  progress_step "building SDL2 $sdl_version for the browser" build_sdl
  progress_step "building Bullet $bullet_version for the browser" build_bullet
  touch "$prefix/done"
}

npm_packages() {
  if [ ! -d web/node_modules/playwright-core ]; then
    progress_step "installing the test driver from npm (npm ci in web/)" \
      sh -c 'cd web && npm ci --no-audit --no-fund'
  fi
}

deps() {
  progress_start web build/web.log "installing and building what the browser build needs"
  progress_step "installing packages" env INSTALL_LOG=build/install-deps.log scripts/install-deps.sh --web
  choose_prefix
  build_prefix
  npm_packages
}

build() {
  deps
  local dir=build/web-cmake
  progress_step "configuring" emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCURBSIDE_WEB_PREFIX="$prefix" -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)"
  progress_step "building the site" cmake --build "$dir" -j "$jobs"
  progress_end
  echo "web: the site is in build/web/ (scripts/web.sh serve)"
}

serve() {
  [ -f build/web/index.html ] || build
  exec node web/tools/serve.mjs build/web "${@}"
}

test_web() {
  build
  cd web && node --test --test-concurrency=1 tests/
}

case "${1:-}" in
deps)
  deps
  progress_end
  ;;
build) build ;;
serve)
  shift
  serve "$@"
  ;;
test) test_web ;;
*)
  echo "usage: scripts/web.sh deps|build|serve|test" >&2
  exit 2
  ;;
esac
