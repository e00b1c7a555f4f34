#!/usr/bin/env bash
# Builds Release in its own build folder and prints every performance figure next to its anchor, one line
# each:  NAME project=VALUE anchor=VALUE ratio=R goal=G  [min/median/max of each side]
# Lower is better for every ratio; a figure with no anchor prints ratio=-. The project and its anchor run
# interleaved (project, anchor, project, ...) for REPS repetitions and the median is shown. Figures marked
# _instr are callgrind instruction counts of the measured region only (steady on a busy machine); the
# others are wall-clock times, process counters or simulation rates.
#
#   scripts/bench.sh            every figure      REPS=5 scripts/bench.sh    more repetitions
#   scripts/bench.sh headless   without the window figures; scripts/bench.sh window   those alone
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/release}
reps=${REPS:-3}
what=${1:-all}
jobs=${JOBS:-4}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=(bench_figures bench_event_bus bench_autopilot_level)
if [[ $what != headless ]]; then
  targets+=(bench_window_frame bench_window_anchor)
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >/dev/null
bin=$build
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# key VALUE from a run's "key=value" output.
key() { sed -n "s/^$1=//p" "$2" | tail -1; }

# Instruction count of a bench_figures run's measured region.
instr() {
  local out=$tmp/cg.$RANDOM
  valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no --callgrind-out-file="$out" \
    "$bin/bench_figures" "$@" >"$out.txt" 2>/dev/null
  awk '/^totals:/ {print $2}' "$out"
}

# stats V1 V2 ...: "min median max"
stats() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.6g %.6g %.6g", v[1], m, v[NR]}'; }
median() { stats "$@" | awk '{print $2}'; }
div() { awk -v a="$1" -v b="$2" 'BEGIN {if (b == 0) print "-"; else printf "%.3g", a / b}'; }

# line NAME GOAL PROJECT_VALUES ANCHOR_VALUES (space-separated lists; ANCHOR "-" for none)
line() {
  local name=$1 goal=$2 p=$3 a=$4 ps as pm am ratio
  # shellcheck disable=SC2086
  ps=$(stats $p); pm=$(echo "$ps" | awk '{print $2}')
  if [[ $a == - ]]; then
    printf '%s project=%s anchor=- ratio=- goal=%s  [project %s]\n' "$name" "$pm" "$goal" "${ps// //}"
    return
  fi
  # shellcheck disable=SC2086
  as=$(stats $a); am=$(echo "$as" | awk '{print $2}')
  ratio=$(div "$pm" "$am")
  printf '%s project=%s anchor=%s ratio=%s goal=%s  [project %s, anchor %s]\n' "$name" "$pm" "$am" "$ratio" \
    "$goal" "${ps// //}" "${as// //}"
}

if [[ $what != window ]]; then
# --- start-up and scene builds (instructions) --------------------------------------------------------------
p=""; a=""
for _ in $(seq "$reps"); do p+=" $(instr startup)"; a+=" $(instr parse-scenes)"; done
line startup_to_first_level_frame_instr "<=2" "$p" "$a"

p=""; a=""
for _ in $(seq "$reps"); do p+=" $(instr level-build)"; a+=" $(instr parse-level)"; done
line level_scene_build_instr "<=1.3" "$p" "$a"

# A replay or next level: the level scene loaded again (only the layout it plays built) to its first frame.
p=""; a=""
for _ in $(seq "$reps"); do p+=" $(instr level-reload)"; a+=" $(instr parse-level)"; done
line level_reload_to_first_frame_instr "<1" "$p" "$a"

"$bin/bench_figures" startup >"$tmp/startup.txt" 2>/dev/null
line scene_builds_to_first_level_frame_per_file "<=1" "$(key scene_builds "$tmp/startup.txt")" 4

# --- the level driven by the autopilot (instructions per frame and per step) --------------------------------
per() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.6g", a / b}'; }
drive_instr() {  # REGION [more flags]: instructions per frame (frame) or per step (step, bare) or per load
  local out=$tmp/cg.$RANDOM region=$1
  shift
  valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no --callgrind-out-file="$out" \
    "$bin/bench_figures" drive 1 --region "$region" "$@" >"$out.txt" 2>/dev/null
  local n
  case $region in
    frame) n=$(key frames "$out.txt") ;;
    load) n=$(key scene_loads "$out.txt") ;;
    *) n=$(key steps "$out.txt") ;;
  esac
  per "$(awk '/^totals:/ {print $2}' "$out")" "$n"
}
p=""; a=""
for _ in $(seq "$reps"); do p+=" $(drive_instr frame)"; a+=" $(drive_instr step)"; done
line level_frame_vs_physics_step_instr "<=1.3" "$p" "$a"

p=""; a=""
for _ in $(seq "$reps"); do p+=" $(drive_instr step)"; a+=" $(drive_instr bare)"; done
line physics_step_vs_bare_bullet_instr "<=0.6" "$p" "$a"

p=""; a=""
for _ in $(seq "$reps"); do p+=" $(drive_instr frame --inert 16000)"; a+=" $(drive_instr frame)"; done
# shellcheck disable=SC2086  # the lists split into their values
pm=$(median $p) am=$(median $a)
printf 'inert_16000_objects_instr_per_frame project=+%s anchor=- ratio=- goal=~0  [with %s, without %s]\n' \
  "$(awk -v a="$pm" -v b="$am" 'BEGIN {printf "%.6g", a - b}')" "$pm" "$am"

p=""; a=""
for _ in $(seq "$((reps * 3))"); do
  "$bin/bench_figures" drive 1 --inert 16000 >"$tmp/d.txt" 2>/dev/null
  p+=" $(per "$(key seconds "$tmp/d.txt")e6" "$(key frames "$tmp/d.txt")")"
  "$bin/bench_figures" drive 1 >"$tmp/d.txt" 2>/dev/null
  a+=" $(per "$(key seconds "$tmp/d.txt")e6" "$(key frames "$tmp/d.txt")")"
done
# shellcheck disable=SC2086  # the lists split into their values
pm=$(median $p) am=$(median $a)
printf 'inert_16000_objects_us_per_frame project=+%s anchor=- ratio=- goal=<5  [with %s us, without %s us]\n' \
  "$(awk -v a="$pm" -v b="$am" 'BEGIN {printf "%.3g", a - b}')" "$pm" "$am"

"$bin/bench_figures" drive 1 >"$tmp/d.txt" 2>/dev/null
line heap_allocations_per_frame 0 "$(key allocations_per_frame "$tmp/d.txt")" -
line frames_that_allocate_of_300 0 "$(key frames_that_allocate "$tmp/d.txt")" -
line chase_camera_rays_per_frame 1 "$(key rays_per_frame "$tmp/d.txt")" -
p=""
for _ in $(seq "$reps"); do p+=" $(drive_instr load)"; done
line bullet_world_setup_per_scene_load_instr "once_per_process" "$p" -

# --- simulated seconds per wall second (higher is better; no anchor) ----------------------------------------
"$bin/bench_autopilot_level" --benchmark_filter=WholeLevel --benchmark_out="$tmp/ap.json" \
  --benchmark_out_format=json >/dev/null 2>&1 || true
for level in 1 8 12 15; do
  v=$(python3 -c '
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"].startswith("BM_AutopilotWholeLevel/%s/" % sys.argv[2]):
        print(b["simulated_s_per_wall_s"])' "$tmp/ap.json" "$level")
  line "simulated_s_per_wall_s_level_$level" ">=800" "${v:-0}" -
done

# --- the signal bus against a std::function loop and Boost.Signals2 (16 handlers, ns per raise) -----------
"$bin/bench_event_bus" --benchmark_filter='Raise/16/' --benchmark_repetitions="$reps" \
  --benchmark_out="$tmp/bus.json" --benchmark_out_format=json >/dev/null 2>&1 || true
col() {
  python3 -c '
import json, sys
print(" ".join(str(b["real_time"]) for b in json.load(open(sys.argv[1]))["benchmarks"]
               if b["name"] == "Raise/16/" + sys.argv[2] and b.get("run_type") == "iteration"))' "$tmp/bus.json" "$1"
}
line bus_raise_16_vs_function_loop_ns - "$(col bus)" "$(col function_vector)"
line bus_raise_16_vs_boost_signals2_ns - "$(col bus)" "$(col boost_signals2)"

fi
[[ $what != headless ]] || exit 0

# --- the real game's window on the software renderer against the minimal SDL2+GL program ----------------
# Level 1 by day and by night as the game draws it (the way a player gets there), against the anchor
# drawing the same triangles (dumped by the game's run) with one plain shader and, by day, one shadow pass.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} LP_NUM_THREADS=${LP_NUM_THREADS:-2}
game_frame() {  # MODE -> "frame_ms peak_MB"; the pass table is kept in $tmp/passes.MODE
  "$bin/bench_window_frame" "$1" "$tmp/$1.dump" >"$tmp/f.txt" 2>/dev/null || true
  grep '^pass_' "$tmp/f.txt" >"$tmp/passes.$1" || true
  echo "$(key frame_ms "$tmp/f.txt") $(key peak_MB "$tmp/f.txt")"
}
anchor_frame() {  # MODE -> "frame_ms first_frame_s peak_MB"
  "$bin/bench_window_anchor" "$tmp/$1.dump" >"$tmp/a.txt" 2>/dev/null || true
  echo "$(key frame_ms "$tmp/a.txt") $(key first_frame_s "$tmp/a.txt") $(key peak_MB "$tmp/a.txt")"
}
pd=""; pn=""; pf=""; pm=""; ad=""; an=""; af=""; am=""
for _ in $(seq "$reps"); do
  read -r d m <<<"$(game_frame day)"; pd+=" $d"; pm+=" $m"
  read -r d f m <<<"$(anchor_frame day)"; ad+=" $d"; af+=" $f"; am+=" $m"
  read -r n _ <<<"$(game_frame night)"; pn+=" $n"
  read -r n _ _ <<<"$(anchor_frame night)"; an+=" $n"
  "$bin/bench_window_frame" start >"$tmp/s.txt" 2>/dev/null || true
  pf+=" $(key first_frame_s "$tmp/s.txt")"
done
line window_frame_day_ms "<=1.3" "$pd" "$ad"
line window_frame_night_ms "<=1.3" "$pn" "$an"
line window_start_to_first_frame_s "<=1.3" "$pf" "$af"
line window_peak_memory_MB "<=1.2" "$pm" "$am"
# The last run's frame, pass by pass (each pass waited for at its end, so the sum exceeds the frame).
for mode in day night; do
  printf 'window_passes_%s' "$mode"
  sed -n 's/^pass_\(.*\)_ms=\(.*\)/\1 \2/p' "$tmp/passes.$mode" | while read -r name ms; do
    printf ' %s=%sms/%s' "$name" "$ms" "$(sed -n "s/^pass_${name}_draws=//p" "$tmp/passes.$mode")"
  done
  echo
done
