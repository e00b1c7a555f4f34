#!/usr/bin/env python3
"""The layer check catches each kind of wall-crossing: every case below is planted, one at a time, in a
scratch copy of the source tree (a plain folder, not a git checkout, so every planted file is one that no
version control knows), and the check must fail naming the planted file and the reason. The unchanged copy
must pass. Usage: check_layers_test.py [ROOT]"""

import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../.."))
COPIED = ["cmake/modules.txt", "scripts/check_layers.py", "scripts/check-layers.sh", "engine", "vehicle",
          "adsdk", "game", "app", "web/src", "data"]

# (what is planted, file, line added at its end, words the failure must carry). A file that does not
# exist yet is created: a new header or source nobody has added anywhere.
CASES = [
    ("engine includes the game", "engine/Log.cpp", '#include "game/core/Signal.h"', "module engine includes"),
    ("an include in angle brackets", "engine/Log.cpp", "#include <game/core/Signal.h>",
     "module engine includes"),
    ("an include by a relative path", "engine/Log.cpp", '#include "../game/core/Signal.h"', "relative path"),
    ("the game includes a backend", "game/level/Timer.cpp", '#include "engine/backends/sdl_gl/GlWindow.h"',
     "module game_level includes"),
    ("the level includes the menu (a cycle)", "game/level/Timer.cpp",
     '#include "game/menu/Menu_UI_Controllers.h"', "module game_level includes"),
    ("an SDL header in the game", "game/hud/UIManager.cpp", "#include <SDL.h>", "SDL header"),
    ("a GL header in the game", "game/menu/Menu_UI_Controllers.cpp", "#include <epoxy/gl.h>", "GL header"),
    ("a Bullet header in the game", "game/level/Timer.cpp", "#include <btBulletDynamicsCommon.h>",
     "Bullet header"),
    ("emscripten in the engine", "engine/Log.cpp", "#include <emscripten.h>", "emscripten header"),
    ("the vehicle package includes the game", "vehicle/ChaseCamera.cpp", '#include "game/core/Signal.h"',
     "module vehicle includes"),
    ("the ad SDKs include the game", "adsdk/AdKinds.cpp", '#include "game/core/Signal.h"',
     "module adsdk includes"),
    ("the game includes the app", "game/menu/Menu_UI_Controllers.cpp", '#include "app/GameSession.h"',
     "module game_menu includes"),
    ("a detail header from outside", "game/level/Timer.cpp", '#include "engine/prefs/detail/PreferencesFormat.h"',
     "inside engine/prefs/ only"),
    ("a tag compared with ==", "engine/backends/sdl_gl/SceneDrawer.cpp",
     "bool isHurdle(const engine::SceneObject& o) { return o.tag() == \"hurdle\"; }", "decides by a tag"),
    ("a tag name compared with ==", "engine/backends/sdl_gl/SceneDrawer.cpp",
     "bool isHurdle(std::string_view name) { return name == \"hurdle\"; }", 'game tag "hurdle"'),
    ("a qualified operation name", "engine/backends/sdl_gl/InputMapper.cpp",
     'const char* const kPause = "Generic_UI_Controllers.GamePause";', "game operation"),
    ("a bare operation name", "engine/backends/sdl_gl/InputMapper.cpp", 'const char* const kPause = "GamePause";',
     "game operation"),
    ("a .hpp header", "engine/render/Planted.hpp", '#include "game/core/Signal.h"', "module engine includes"),
    ("a new source file", "vehicle/Planted.cpp", '#include "game/hud/UIManager.h"', "module vehicle includes"),
]


def check(tree):
    return subprocess.run([sys.executable, os.path.join(tree, "scripts", "check_layers.py"), tree],
                          capture_output=True, text=True)


def copy_tree(scratch):
    for item in COPIED:
        source, target = os.path.join(ROOT, item), os.path.join(scratch, item)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if os.path.isdir(source):
            shutil.copytree(source, target, ignore=shutil.ignore_patterns("node_modules"))
        else:
            shutil.copy2(source, target)


def plant(scratch, path, line):
    """Adds `line` at the end of `path`; returns a function that undoes it."""
    target = os.path.join(scratch, path)
    before = open(target, encoding="utf-8").read() if os.path.exists(target) else None
    with open(target, "a", encoding="utf-8") as f:
        f.write("\n" + line + "\n")

    def undo():
        if before is None:
            os.remove(target)
        else:
            with open(target, "w", encoding="utf-8") as f:
                f.write(before)

    return undo


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix="layers-") as scratch:
        copy_tree(scratch)
        clean = check(scratch)
        if clean.returncode != 0 or "layers: ok" not in clean.stdout:
            failures.append(f"the unchanged tree fails:\n{clean.stderr}")
        for what, path, line, words in CASES:
            undo = plant(scratch, path, line)
            result = check(scratch)
            undo()
            caught = result.returncode != 0 and any(path in l and words in l for l in result.stderr.splitlines())
            print(f"{'caught' if caught else 'MISSED'}: {what} ({path})")
            if not caught:
                failures.append(f"{what}: expected a failure in {path} with \"{words}\", got "
                                f"rc {result.returncode}:\n{result.stdout}{result.stderr}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
