#!/usr/bin/env python3
"""Writes the game's four scene files (data/scenes/*.json) and prints the level table.

    python3 tools/scenegen/scenegen.py            # write the scenes
    python3 tools/scenegen/scenegen.py --check    # fail when the committed scenes differ from the generator

The generated files are committed; the build never runs this script.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import adtest_scene  # noqa: E402
import checks  # noqa: E402
import jsonfmt  # noqa: E402
import level_scene  # noqa: E402
import menu_scene  # noqa: E402
import startup_scene  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "scenes"), help="output folder")
    args = parser.parse_args()

    level, courses, limits = level_scene.scene()
    checks.check_courses(courses)
    checks.check_dressing(level["templates"])
    scenes = {"startup.json": startup_scene.scene(), "menu.json": menu_scene.scene(), "level.json": level,
              "adtest.json": adtest_scene.scene()}
    stale = []
    for name, doc in scenes.items():
        path = os.path.join(args.out, name)
        text = jsonfmt.dumps(doc) + "\n"
        if args.check:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(path)
        else:
            os.makedirs(args.out, exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    print("level  title                  route m  countdown")
    for i, (c, s) in enumerate(zip(courses, limits)):
        print("%5d  %-22s %7.0f  %d:%02d" % (i + 1, c.title, c.route_length(), s // 60, s % 60))
    if stale:
        print("out of date (run tools/scenegen/scenegen.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
