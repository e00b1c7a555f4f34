#!/usr/bin/env python3
"""Measures the autopilot's time on every level, then writes the scenes so the countdowns and par follow.

    python3 tools/scenegen/measure.py [--build build/asan] [--threads N]

The game measures: the level validation's all-vehicle sweep runs in its measuring mode (the game on a copy
of its data with every countdown at 9:59), and each drive of the expert, the novice and the beginner with
every garage vehicle, on every level in both modes, reports the seconds its countdown ran until the win.
This tool keeps those seconds in tools/scenegen/measured_times.json and then runs scenegen.py, which sets
the countdowns and par from them (see countdown() and par() in level_scene.py). Rerun it after any change
to the courses, the vehicles, the physics, the controls or the autopilot, and commit both files.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MEASURED = os.path.join(HERE, "measured_times.json")
SOURCE = ("the seconds each drive's countdown ran until the win, played by the level validation's measuring "
          "sweep (python3 tools/scenegen/measure.py)")


def measure(build, threads):
    """Runs the sweep; returns the measured times, or None when a drive was not won."""
    binary = os.path.join(build, "test_e2e")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "measured.json")
        env = dict(os.environ, CURBSIDE_VALIDATION_MEASURE=out, CURBSIDE_VALIDATION_THREADS=str(threads))
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
        run = subprocess.run([binary, "--gtest_also_run_disabled_tests",
                              "--gtest_filter=LevelValidation.DISABLED_*"], env=env, check=False)
        if run.returncode != 0 or not os.path.exists(out):
            return None
        with open(out, encoding="utf-8") as f:
            return json.load(f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "asan"), help="the build folder")
    parser.add_argument("--threads", type=int, default=os.cpu_count() or 1, help="drives played at once")
    args = parser.parse_args()
    measured = measure(args.build, args.threads)
    if measured is None:
        print("measure: a drive was not won; %s is left as it was" % MEASURED, file=sys.stderr)
        return 1
    measured = {"source": SOURCE, **measured}
    with open(MEASURED, "w", encoding="utf-8") as f:
        json.dump(measured, f, indent=1, sort_keys=True)
        f.write("\n")
    print("measure: wrote %s" % MEASURED)
    return subprocess.run([sys.executable, os.path.join(HERE, "scenegen.py")], check=False).returncode


if __name__ == "__main__":
    sys.exit(main())
