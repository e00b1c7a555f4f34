#!/usr/bin/env bash
# The browser build (WebAssembly + WebGL2).
#
#   scripts/web.sh deps    install emscripten, chromium and the test packages; build SDL2 and Bullet
#                          for the browser from Debian's source packages (cached outside the clone)
#   scripts/web.sh build   write the site to build/web/ (index.html, the JS, the wasm, the data)
#   scripts/web.sh serve   serve build/web/ on 127.0.0.1 (the address is printed)
#   scripts/web.sh test    build, then run the browser tests in headless chromium
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

sdl_version=2.26.5+dfsg-1
bullet_version=3.24+dfsg-2
# The built prefixes live outside the clone, keyed by what went into them.
cache=${CURBSIDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/curbside-web}
emcc_version=$( (emcc --version 2>/dev/null || true) | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
prefix_key="emcc${emcc_version:-none}-sdl${sdl_version}-bullet${bullet_version}-1"
prefix=$cache/$prefix_key
jobs=${WEB_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}
# emcc's JS tools need Debian's node modules (acorn); the node on PATH may be another one.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

install_packages() {
  local packages=(emscripten chromium dpkg-dev node-acorn python3 libstb-dev libglm-dev nlohmann-json3-dev
    fonts-dejavu-core python3-fonttools)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  command -v npm >/dev/null || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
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
  suite=${suite:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$suite" | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
}

fetch_sources() {
  local src=$cache/src
  mkdir -p "$src"
  if [ ! -d "$src/sdl2-$sdl_version" ] || [ ! -d "$src/bullet-$bullet_version" ]; then
    enable_sources
    (cd "$src" && apt-get source -qq --download-only "libsdl2=$sdl_version" "bullet=$bullet_version")
    rm -rf "$src/sdl2-$sdl_version" "$src/bullet-$bullet_version"
    (cd "$src" && dpkg-source -x "libsdl2_$sdl_version.dsc" "sdl2-$sdl_version" >/dev/null &&
      dpkg-source -x "bullet_$bullet_version.dsc" "bullet-$bullet_version" >/dev/null)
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
  for f in "$@"; do
    i=$((i + 1))
    printf '%s\0%s\0' "$f" "$objdir/$i.o"
  done | xargs -0 -n2 -P "$jobs" sh -c 'emcc @"$0" -c "$1" -o "$2"' "$objdir/flags"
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
  echo "web: building SDL2 $sdl_version and Bullet $bullet_version for the browser into $prefix"
  fetch_sources
  rm -rf "$prefix"
  build_sdl
  build_bullet
  touch "$prefix/done"
}

npm_packages() {
  if [ ! -d web/node_modules/playwright-core ]; then
    (cd web && npm ci --no-audit --no-fund --silent)
  fi
}

deps() {
  install_packages
  build_prefix
  npm_packages
}

build() {
  deps
  local dir=build/web-cmake
  emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURBSIDE_WEB_PREFIX="$prefix" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
  cmake --build "$dir" -j "$jobs"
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
deps) deps ;;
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
