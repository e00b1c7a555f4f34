#!/usr/bin/env bash
# Tries the README's two commands as a newcomer would: on a minimal Debian 12 root (debootstrap minbase,
# nothing else installed) with this tree copied in without .git, runs `scripts/play.sh --headless` and
# then `scripts/test.sh` as root in a chroot, and prints how long each took. Run by hand, as root; not
# part of CI. Packages come from the Debian mirror this machine installs from.
#
# Usage: scripts/check-fresh.sh            (pass extra arguments to scripts/test.sh, e.g. -L unit)
# The pristine root is built once and kept in $CURBSIDE_FRESH_CACHE (default ~/.cache/curbside-fresh);
# every run starts from a new copy of it. Logs: $CURBSIDE_FRESH_CACHE/play.log and test.log.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$(pwd)
[ "$(id -u)" -eq 0 ] || { echo "check-fresh: run as root (it builds a chroot)" >&2; exit 2; }

cache=${CURBSIDE_FRESH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/curbside-fresh}
suite=bookworm
base=$cache/$suite-minbase.tar
root=$cache/root
mkdir -p "$cache"

host_mirror() {
  local uri
  uri=$(grep -h -m1 '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}' || true)
  [ -n "$uri" ] || uri=$(awk '$1=="deb" && $2 !~ /^\[/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  echo "${uri:-http://deb.debian.org/debian}"
}

# Unmounts everything below the root, deepest first; the root is only ever removed after this.
unmount_root() {
  local m
  while read -r m; do
    umount -l "$m" || true
  done < <(awk -v r="$root" '$2 == r || index($2, r "/") == 1 {print $2}' /proc/mounts | sort -r)
}

remove_root() {
  unmount_root
  if awk -v r="$root" '$2 == r || index($2, r "/") == 1 {found=1} END {exit !found}' /proc/mounts; then
    echo "check-fresh: $root still has mounts; not removing it" >&2
    exit 1
  fi
  rm -rf --one-file-system "$root"
}

build_base() {
  [ -f "$base" ] && return
  command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends debootstrap
  local mirror
  mirror=$(host_mirror)
  echo "check-fresh: debootstrap --variant=minbase $suite from $mirror"
  remove_root
  local start=$SECONDS
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { echo "check-fresh: debootstrap failed (see $cache/debootstrap.log)" >&2; exit 1; }
  # The same suites the host installs from: updates and security as well as the release.
  printf 'deb %s %s main\ndeb %s %s-updates main\ndeb http://deb.debian.org/debian-security %s-security main\n' \
    "$mirror" "$suite" "$mirror" "$suite" "$suite" >"$root/etc/apt/sources.list"
  tar -C "$root" -cf "$base.part" . && mv "$base.part" "$base"
  echo "check-fresh: base root built in $((SECONDS - start)) s"
}

prepare_root() {
  remove_root
  mkdir -p "$root"
  tar -C "$root" -xf "$base"
  # The host's network settings: its name servers and, where the network inspects TLS, the extra
  # certificate authority node is told to trust (npm fetches the browser tests' driver over https).
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -r "$NODE_EXTRA_CA_CERTS" ]; then
    cp "$NODE_EXTRA_CA_CERTS" "$root/etc/host-extra-ca.pem"
  fi
  mkdir -p "$root/root/curbside"
  # The tree as it stands on disk, without version control, builds or fetched modules.
  tar -C "$tree" --exclude=./.git --exclude=./build --exclude=./web/node_modules -cf - . |
    tar -C "$root/root/curbside" -xf -
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mount -t tmpfs tmpfs "$root/tmp"
}

# Runs one README command in the chroot with a clean environment: run_step NAME COMMAND...
run_step() {
  local name=$1
  shift
  local log=$cache/$name.log start=$SECONDS status=0 env=()
  [ -z "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] || env+=("CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL")
  [ ! -f "$root/etc/host-extra-ca.pem" ] || env+=(NODE_EXTRA_CA_CERTS=/etc/host-extra-ca.pem)
  echo "check-fresh: $name: $*"
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 "${env[@]}" /bin/bash -c 'cd /root/curbside && exec "$@"' bash "$@" </dev/null >"$log" 2>&1 || status=$?
  echo "check-fresh: $name: exit $status after $((SECONDS - start)) s; last lines of $log:"
  tail -n 15 "$log" | sed 's/^/    /'
  return "$status"
}

trap unmount_root EXIT
build_base
prepare_root
play=0 tests=0
run_step play scripts/play.sh --headless || play=$?
run_step test scripts/test.sh "$@" || tests=$?
echo "check-fresh: play.sh exit $play, test.sh exit $tests"
[ "$play" -eq 0 ] && [ "$tests" -eq 0 ]
