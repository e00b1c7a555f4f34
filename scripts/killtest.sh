#!/usr/bin/env bash
# Kill test: plays scripts/killtest.script (four levels won by the autopilot, on a fresh preferences file)
# and SIGKILLs it at a random moment, K times. Half of the kills fall anywhere in the session, half just
# after the game begins one of its saves (seen through its save journal, CURBSIDE_SAVE_JOURNAL). After each
# kill the preferences file must be byte for byte one of the states the session began to write (or absent,
# as before the session), must load without any damage reported, and must hold every win the game printed
# before it died: the level unlocked after it and at least the cash printed with it.
# Ends with one line: "killtest: K kills (S during saves), N corrupt".
#   scripts/killtest.sh --kills K [--jobs J] [--seed S]      (GAME=PATH: play that binary, build nothing; DATA=DIR: with that data)
set -euo pipefail
cd "$(dirname "$0")/.."

kills=50
jobs=2
seed=1
while [ $# -gt 0 ]; do
  case $1 in
    --kills) kills=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "usage: scripts/killtest.sh --kills K [--jobs J] [--seed S]" >&2; exit 2 ;;
  esac
done
for v in "$kills" "$jobs" "$seed"; do
  [[ $v =~ ^[0-9]+$ ]] || { echo "killtest: --kills, --jobs and --seed take whole numbers" >&2; exit 2; }
done

# GAME=PATH plays that binary as it is (a long run that later builds must not change); otherwise the
# sanitizer build in BUILD_DIR is brought up to date.
build=${BUILD_DIR:-build/asan}
if [ -z "${GAME:-}" ]; then
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Asan >/dev/null
  fi
  cmake --build "$build" --target curbside >/dev/null
fi
game=$(realpath "${GAME:-$build/app/curbside}")
# DATA=DIR: the game data that binary was built with (the tree's data/ may have moved on since).
data_args=()
[ -n "${DATA:-}" ] && data_args=(--data "$(realpath "$DATA")")
script=$(pwd)/scripts/killtest.script
work=${KILLTEST_DIR:-$build/killtest}
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
printf 'quit\n' >"$work/quit.script"

# One whole session first: how long it takes, and that it wins and saves as it should.
mkdir -p "$work/whole/journal"
start=$(date +%s%N)
CURBSIDE_SAVE_JOURNAL="$work/whole/journal" "$game" "${data_args[@]}" --headless --prefs "$work/whole/prefs.txt" \
  --script "$script" >"$work/whole/out" 2>"$work/whole/err" || {
  echo "killtest: the session itself fails; see $work/whole/err" >&2
  exit 1
}
session_ms=$((($(date +%s%N) - start) / 1000000))
saves=$(find "$work/whole/journal" -type f | wc -l)
wins=$(grep -c ': win, ' "$work/whole/out" || true)
if [ "$wins" -lt 1 ] || [ "$saves" -lt 1 ]; then
  echo "killtest: the session won $wins levels and saved $saves times; expected wins and saves" >&2
  exit 1
fi

# Checks what one killed session left; prints a reason and returns 1 when it is wrong.
check_run() {
  local dir=$1 file=$1/prefs.txt
  if [ -e "$file" ]; then
    local sum
    sum=$(md5sum <"$file" | cut -d' ' -f1)
    # (grep -q would close the pipe early, and pipefail would count that as no match)
    if ! md5sum "$dir"/journal/* 2>/dev/null | cut -d' ' -f1 | grep -x "$sum" >/dev/null; then
      echo "the file is none of the states the session wrote"
      return 1
    fi
  fi
  local dump
  dump=$("$game" "${data_args[@]}" --headless --prefs "$file" --script "$work/quit.script" --dump-prefs 2>"$dir/load.err") || {
    echo "loading it fails"
    return 1
  }
  if grep -qE 'damaged|cannot read' "$dir/load.err"; then
    echo "loading it reports damage: $(head -1 "$dir/load.err")"
    return 1
  fi
  local line level cash
  while read -r line; do
    level=$(sed -E 's/^level ([0-9]+) .*/\1/' <<<"$line")
    cash=$(sed -nE 's/.* cash ([0-9]+)(,.*)?$/\1/p' <<<"$line")
    if ! [[ $cash =~ ^[0-9]+$ ]]; then
      echo "cannot read the cash from the printed win: $line"
      return 1
    fi
    if ! grep -qx "LevelLock$level=1" <<<"$dump"; then
      echo "the win of level $level printed before the kill is lost (LevelLock$level not set)"
      return 1
    fi
    local stored
    stored=$(sed -n 's/^cash=//p' <<<"$dump")
    if [ "${stored:-0}" -lt "$cash" ]; then
      echo "the win of level $level printed cash $cash but the file holds ${stored:-none}"
      return 1
    fi
  done < <(grep -E '^level [0-9]+ \(.*\): win, ' "$dir/out" || true)
  return 0
}

# Kills job J's runs; appends "kills during_saves corrupt" to its tally.
run_job() {
  local j=$1 count=$2
  RANDOM=$((seed * 100 + j))
  mkdir -p "$work/job$j"
  local fifo=$work/job$j/tick
  mkfifo "$fifo"
  local tick
  exec {tick}<>"$fifo"
  for k in $(seq 1 "$count"); do
    local dir=$work/job$j/run
    rm -rf "$dir"
    mkdir -p "$dir/journal"
    CURBSIDE_SAVE_JOURNAL="$dir/journal" "$game" "${data_args[@]}" --headless --prefs "$dir/prefs.txt" --script "$script" \
      >"$dir/out" 2>"$dir/err" &
    local pid=$! during=0
    if [ $((RANDOM % 2)) -eq 0 ]; then
      # Just after the n-th save begins: its journal entry is on disk, the file write follows.
      during=1
      local n=$((RANDOM % saves + 1)) entries=()
      while kill -0 "$pid" 2>/dev/null; do
        entries=("$dir"/journal/*)
        if [ -e "${entries[0]}" ] && [ "${#entries[@]}" -ge "$n" ]; then
          break
        fi
        read -r -t 0.001 -u "$tick" || true
      done
      local spin=$((RANDOM % 400))
      for ((s = 0; s < spin; s++)); do :; done
    else
      local delay_ms=$((RANDOM * 32768 + RANDOM))
      delay_ms=$((delay_ms % (session_ms + 1)))
      read -r -t "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))" -u "$tick" || true
    fi
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local why
    if ! why=$(check_run "$dir"); then
      local keep=$work/job$j/corrupt-$k
      cp -r "$dir" "$keep"
      echo "killtest: job $j run $k: $why (kept in $keep)" >&2
      echo "1 $during 1" >>"$work/job$j/tally"
    else
      echo "1 $during 0" >>"$work/job$j/tally"
    fi
  done
}

per_job=$(((kills + jobs - 1) / jobs))
remaining=$kills
for j in $(seq 1 "$jobs"); do
  n=$((remaining < per_job ? remaining : per_job))
  remaining=$((remaining - n))
  [ "$n" -gt 0 ] && run_job "$j" "$n" &
done
wait

cat "$work"/job*/tally | awk -v ms="$session_ms" -v saves="$saves" '
  { k += $1; d += $2; c += $3 }
  END {
    printf "killtest: %d kills (%d during saves) of a %.1f s session with %d saves, %d corrupt\n", k, d, ms / 1000, saves, c
    exit c > 0 ? 1 : 0
  }'
