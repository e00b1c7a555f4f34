#!/usr/bin/env bash
# Plays the game in an offscreen window and takes the look's reference images: the title screen, the
# garage with each vehicle, level 1 and level 8 by day, level 1 by night, a hit with its sparks, reversing
# with its lights and guide lines, and the win's celebration; then lays them out on one contact sheet.
#
#   scripts/reference-images.sh [--build DIR] [--out DIR] [--jobs N]
#
# DIR defaults to build/release (configured and built when it holds no game yet); the images go beside the
# window references, in tests/engine/backends/sdl_gl/references/look/ (one PNG a shot, and
# contact-sheet.png). Scripted window sessions step fixed 1/60 s frames, so a tree takes the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
out=tests/engine/backends/sdl_gl/references/look
jobs=4
while [[ $# -gt 0 ]]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--out DIR] [--jobs N]" >&2; exit 2 ;;
  esac
done

game=$build/app/curbside
if [[ ! -x $game ]]; then
  echo "reference-images: building the game in $build"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" --target curbside >/dev/null
fi
# Debian's Python, which python3-pil serves (a python3 earlier on PATH may be another one).
py=python3
[[ -x /usr/bin/python3 ]] && py=/usr/bin/python3
"$py" -c "import PIL" 2>/dev/null || {
  echo "reference-images: python3-pil is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# A returning player's store: consent given, the first level's guide done, levels 1 to 8 unlocked and every
# vehicle owned (the preferences file's format: one checked line a value, then a checked end line).
seed_prefs() { # file
  "$py" - "$1" <<'PY'
import sys, zlib
values = {"GDPRPolicy": 1, "tutorialdone": 1, **{"LevelLock%d" % i: 1 for i in range(8)},
          **{"vehicle%dlock" % i: 1 for i in range(6)}}
out = "curbside-preferences 1\n"
for key, value in sorted(values.items()):
    body = 'int "%s" %d' % (key, value)
    out += "%s %08x\n" % (body, zlib.crc32(body.encode()))
out += "end %d %08x\n" % (len(values), zlib.crc32(out.encode()))
open(sys.argv[1], "w").write(out)
PY
}

# Script pieces, as a player goes: the menu, the mode panel into the garage, a level.
to_menu='wait 3.5
wait 2'
to_garage() { # mode: 1 day, 2 night
  printf '%s\n' "$to_menu" 'tap Menu_UI_Controllers.TapToPlay' 'wait 0.5' 'close-ad' \
    "tap Menu_UI_Controllers.ModePanelButtonsCall($1)" 'wait 0.5'
}
to_level() { # mode, level
  to_garage "$1"
  printf '%s\n' 'tap Menu_UI_Controllers.GaragePanelButtonsCall(3)' 'wait 0.5' 'close-ad' \
    "tap Menu_UI_Controllers.SelectLevel($2)" 'tap Menu_UI_Controllers.Play' 'wait 1.5' \
    'tap Generic_UI_Controllers.ObjectiveOk' 'wait 0.3'
}

shot() { # name, then the script on stdin
  { cat; echo quit; } >"$work/$1.script"
}

printf '%s\n' "$to_menu" 'wait 1' | shot 01-title
for i in 1 2 3 4 5 6; do
  { to_garage 1; for ((n = 1; n < i; n++)); do printf '%s\n' 'tap Menu_UI_Controllers.GaragePanelButtonsCall(1)' 'wait 0.6'; done
    echo 'wait 1.2'; } | shot "02-garage-$i"
done
{ to_level 1 1; printf '%s\n' 'hold throttle 1' 'wait 0.4'; } | shot 03-level1-day
{ to_level 1 8; printf '%s\n' 'hold throttle 1' 'wait 0.4'; } | shot 04-level8-day
{ to_level 2 1; printf '%s\n' 'hold throttle 1' 'wait 0.5'; } | shot 05-level1-night
# Hard braking at the gate leaves skid marks and smoke; by night, steering into a cone makes sparks.
{ to_level 1 1; printf '%s\n' 'hold throttle 2.2' 'hold brake 0.45'; } | shot 06-skid
{ to_level 2 1; printf '%s\n' 'hold throttle 1.0' 'hold left 0.9' 'hold throttle 0.9' 'wait 0.1'; } | shot 07-hit
# Through the gate into the bay, stop, then back out of it: reversing lights and guide lines.
{ to_level 1 1; printf '%s\n' 'hold throttle 3' 'wait 2' 'hold brake 1.5' 'hold brake 0.6'; } | shot 08-reversing
# Into the bay and stopped: the celebration starts once the bay is full.
{ to_level 1 1; printf '%s\n' 'hold throttle 3' 'wait 2.2' 'hold brake 1.0' 'wait 1.4'; } | shot 09-win

run_one() { # script file: plays it in its own preferences folder and writes NAME.png
  local script=$1 name
  name=$(basename "$script" .script)
  mkdir -p "$work/$name"
  seed_prefs "$work/$name/prefs"
  if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --window 1280x720 --prefs "$work/$name/prefs" \
    --script "$script" --screenshot "$out/$name.png" >"$work/$name/log" 2>&1; then
    echo "reference-images: $name failed:" >&2
    tail -5 "$work/$name/log" >&2
    return 1
  fi
}
export -f run_one seed_prefs
export game out work py
# shellcheck disable=SC2016  # $1 is the inner shell's argument
find "$work" -name '*.script' | sort | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

python3_sheet() { "$py" - "$@"; }
python3_sheet "$out" <<'EOF'
import pathlib, sys
from PIL import Image, ImageDraw

out = pathlib.Path(sys.argv[1])
shots = sorted(p for p in out.glob("[0-9][0-9]-*.png"))
cell, cols, pad = (640, 360), 3, 8
rows = (len(shots) + cols - 1) // cols
sheet = Image.new("RGB", (cols * (cell[0] + pad) + pad, rows * (cell[1] + 28 + pad) + pad), (24, 26, 30))
draw = ImageDraw.Draw(sheet)
for i, path in enumerate(shots):
    x = pad + (i % cols) * (cell[0] + pad)
    y = pad + (i // cols) * (cell[1] + 28 + pad)
    with Image.open(path) as im:
        sheet.paste(im.convert("RGB").resize(cell, Image.LANCZOS), (x, y))
    draw.text((x + 4, y + cell[1] + 8), path.stem, fill=(230, 230, 230))
sheet.save(out / "contact-sheet.png", optimize=True)
print(f"reference-images: {len(shots)} images and {out / 'contact-sheet.png'}")
EOF
