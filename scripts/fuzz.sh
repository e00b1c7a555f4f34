#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for SECONDS (default 60), two at a
# time. Fails on any crash, leak, timeout or out-of-memory; each failing input is copied into
# fuzz/regressions/TARGET/, where the ordinary test suite replays it (commit it with the mend).
#   scripts/fuzz.sh [SECONDS]     FUZZ_JOBS=N runs N targets at a time; FUZZ_TARGETS="a b" picks targets.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-2}
read -ra targets <<<"${FUZZ_TARGETS:-scene_file preferences_file ads_config script_file script_play}"
build=${FUZZ_BUILD_DIR:-build/fuzz}

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCURBSIDE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# Every shipped scene seeds the scene target, the menu and the level scene included, so mutations start
# from the components and references the game really uses; the inputs may grow to the largest of them.
max_seed_bytes=65536
max_scene_bytes=$(stat -c %s data/scenes/*.json | sort -n | tail -1)
seeds_of() {
  local t=$1 dir="$build/seeds/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  case $t in
    scene_file) cp data/scenes/*.json "$dir" ;;
    ads_config) cp data/ads-config.json "$dir" ;;
    script_file) cp data/*.script "$dir" ;;
    script_play)
      # The shipped scripts on a first launch's empty store.
      for f in data/*.script; do
        { echo "%%"; cat "$f"; } >"$dir/$(basename "$f").play"
      done
      ;;
  esac
  echo "$dir"
}
# The play target's words: the script commands, the stored keys and every component and operation that a
# shipped scene binds to a button, read from the files so that they never go stale.
play_dict() {
  local dict="$build/script_play.dict"
  {
    cat fuzz/script.dict
    printf '%s\n' 'split="%%\x0a"'  # the dictionary's own escape, written as it stands
    grep -ohE '= "[A-Za-z]+";' game/core/PreferenceKeys.h | sed -E 's/= "([A-Za-z]+)";/key_\1="\1="/'
    echo 'key_lock="LevelLock"'
    grep -ohE '"(component|operation)": *"[A-Za-z_0-9]+"' data/scenes/*.json | sed -E 's/.*: *"([A-Za-z_0-9]+)"/\1/' |
      sort -u | sed -E 's/(.*)/name_\1="\1"/'
  } >"$dict"
  echo "$dict"
}
dict_of() {
  case $1 in
    scene_file | ads_config) echo fuzz/json.dict ;;
    preferences_file) echo fuzz/preferences.dict ;;
    script_file) echo fuzz/script.dict ;;
    script_play) play_dict ;;
  esac
}
max_len_of() {
  case $1 in
    scene_file) echo "$max_scene_bytes" ;;
    ads_config) echo $max_seed_bytes ;;
    *) echo 4096 ;;
  esac
}
# The play target prints what a session prints (outcome lines on stdout): closed, it does not fill the log.
extra_flags_of() {
  case $1 in
    script_play) echo -close_fd_mask=1 ;;
  esac
}

run_target() {
  local t=$1
  local corpus="$build/corpus/$t" artifacts="$build/artifacts/$t/" log="$build/logs/$t.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  local seeds
  seeds=$(seeds_of "$t")
  local status=0
  # shellcheck disable=SC2046  # no flag, or one word
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$build/fuzz_$t" -max_total_time="$seconds" -timeout=25 \
    -rss_limit_mb=2048 -max_len="$(max_len_of "$t")" -dict="$(dict_of "$t")" -print_final_stats=1 $(extra_flags_of "$t") \
    -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$t" "fuzz/regressions/$t" "$seeds" \
    >"$log" 2>&1 || status=$?
  local execs cov
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    for f in "$artifacts"*; do
      [ -f "$f" ] && cp "$f" "fuzz/regressions/$t/"
    done
    echo "fuzz: $t FAILED (exit $status) after ${execs:-?} runs; $log; inputs kept in fuzz/regressions/$t/"
    grep -m3 -E 'ERROR|SUMMARY|problem|Leak|timeout|out-of-memory' "$log" | sed 's/^/  /' || true
    return 1
  fi
  echo "fuzz: $t ok, ${execs:-?} runs in ${seconds} s, ${cov:-cov ?}, corpus $(find "$corpus" -type f | wc -l) inputs"
}

failed=0
running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
