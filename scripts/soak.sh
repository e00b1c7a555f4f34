#!/usr/bin/env bash
# Soak test: J jobs, each playing the seeded random player (curbside --headless --soak) session after
# session on its own preferences file, so every session starts where the last one left off, until M
# minutes of wall-clock time have passed. Uses the sanitizer build. A session counts as a crash when the
# game dies or exits with an error, as a hang when its frame loop prints no progress for 30 s or it reports
# itself stuck, and as a sanitizer report when AddressSanitizer, LeakSanitizer or UBSan speaks.
# Job J's session I plays seed S*1000000 + J*10000 + I; the same --seed replays the same sessions.
# Each session plays exactly SM simulated minutes (the player never closes the game). Ends with the time
# spent in levels, the levels won and the continues, then one line: "soak: N sessions, H simulated hours, C crashes,
# G hangs, R sanitizer reports".
#   scripts/soak.sh --minutes M --seed S [--jobs J] [--session-minutes SM]   (GAME=PATH: play that binary; DATA=DIR: with that data)
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=3
seed=1
jobs=2
session_minutes=10
hang_seconds=30
while [ $# -gt 0 ]; do
  case $1 in
    --minutes) minutes=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --session-minutes) session_minutes=$2; shift 2 ;;
    *) echo "usage: scripts/soak.sh --minutes M --seed S [--jobs J] [--session-minutes SM]" >&2; exit 2 ;;
  esac
done
for v in "$minutes" "$seed" "$jobs"; do
  [[ $v =~ ^[0-9]+$ ]] || { echo "soak: --minutes, --seed and --jobs take whole numbers" >&2; exit 2; }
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
work=${SOAK_DIR:-$build/soak}
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS=${SOAK_ASAN_OPTIONS:-detect_leaks=1:handle_abort=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
deadline=$(($(date +%s) + minutes * 60))

size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }

# Plays one session; appends "sessions simulated_seconds crash hang sanitizer" to the job's tally.
play_session() {
  local dir=$1 s=$2 tally=$3
  local out=$dir/session.out err=$dir/session.err
  cp "$dir/prefs.txt" "$dir/prefs-before.txt" 2>/dev/null || rm -f "$dir/prefs-before.txt"
  "$game" "${data_args[@]}" --headless --soak "$s" --soak-minutes "$session_minutes" --prefs "$dir/prefs.txt" >"$out" 2>"$err" &
  local pid=$! last_size=-1 still=0 hung=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    local size
    size=$(size_of "$out")
    if [ "$size" -eq "$last_size" ]; then
      still=$((still + 1))
    else
      still=0
      last_size=$size
    fi
    if [ "$still" -ge "$hang_seconds" ]; then
      hung=1
      kill -ABRT "$pid" 2>/dev/null || true  # the sanitizer runtime prints where it stood
      sleep 5
      kill -KILL "$pid" 2>/dev/null || true
      break
    fi
  done
  local status=0
  wait "$pid" || status=$?
  local frames
  frames=$(grep -oE '^soak: seed [0-9]+, [0-9]+ frames' "$out" | grep -oE '[0-9]+ frames' | grep -oE '[0-9]+' || true)
  if [ -z "$frames" ]; then
    frames=$(grep -oE '^soak: frame [0-9]+' "$out" | tail -1 | grep -oE '[0-9]+$' || echo 0)
  fi
  local crash=0 hang=0 sanitizer=0 what=""
  # A hung game is stopped with SIGABRT so that the sanitizer runtime prints where it stood: that report
  # is the hang's, not a finding of its own.
  if [ "$hung" -eq 1 ]; then
    hang=1 what="hang (no progress for ${hang_seconds} s)"
  elif grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer' "$err"; then
    sanitizer=1 what="sanitizer report"
  elif grep -q 'soak: stuck' "$err"; then
    hang=1 what="stuck"
  elif [ "$status" -ne 0 ]; then
    crash=1 what="crash (exit status $status)"
  fi
  if [ -n "$what" ]; then
    local keep=$dir/failed-$s
    mkdir -p "$keep"
    cp "$out" "$err" "$keep/"
    [ -f "$dir/prefs-before.txt" ] && cp "$dir/prefs-before.txt" "$keep/prefs.txt"
    echo "soak: seed $s: $what; replay: cp $keep/prefs.txt P; $game --headless --soak $s" \
      "--soak-minutes $session_minutes --prefs P  (logs in $keep)" >&2
  fi
  local line level won continues
  line=$(grep -E '^soak: seed ' "$out" | tail -1 || true)
  level=$(grep -oE '\([0-9.]+ in a level' <<<"$line" | grep -oE '[0-9.]+' || true)
  won=$(grep -oE '[0-9]+ levels won' <<<"$line" | grep -oE '^[0-9]+' || true)
  continues=$(grep -oE '[0-9]+ continues' <<<"$line" | grep -oE '^[0-9]+' || true)
  echo "1 $(awk -v f="$frames" 'BEGIN { printf "%.3f", f / 60 }') $crash $hang $sanitizer ${level:-0} ${won:-0}" \
    "${continues:-0}" >>"$tally"
}

run_job() {
  local j=$1 dir=$work/job$1
  mkdir -p "$dir"
  local i=0
  while [ "$(date +%s)" -lt "$deadline" ]; do
    i=$((i + 1))
    play_session "$dir" $((seed * 1000000 + j * 10000 + i)) "$dir/tally"
  done
}

for j in $(seq 1 "$jobs"); do
  run_job "$j" &
done
wait

cat "$work"/job*/tally 2>/dev/null | awk '
  { n += $1; s += $2; c += $3; g += $4; r += $5; l += $6; w += $7; k += $8 }
  END {
    printf "soak: %.1f of the simulated hours in a level, %d levels won, %d continues\n", l / 3600, w, k
    printf "soak: %d sessions, %.1f simulated hours, %d crashes, %d hangs, %d sanitizer reports\n", n, s / 3600, c, g, r
    exit (c + g + r) > 0 ? 1 : 0
  }'
