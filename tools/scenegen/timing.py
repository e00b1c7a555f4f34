"""Countdowns and par from the measured times (measured_times.json, written by measure.py).

A level's countdown is the same in both modes: the beginner autopilot (`autopilot beginner`: a third of the
expert's speed, a 0.8 s reaction, two stops, one overshoot in the bay), with the slowest garage vehicle in
the slower mode, must win with at least BEGINNER_SPARE seconds left on the clock, and on the first
GENEROUS_LEVELS levels the countdown is at least GENEROUS_SHARE times that drive. Par per level and mode is
the expert autopilot's time with the first garage vehicle, as the level record counts it (the countdown's
limit less what was left), rounded up: that drive earns the third star.
"""

import json
import math
import os

MEASURED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "measured_times.json")
MODES = ("day", "night")
FRAME = 1.0 / 60.0
BEGINNER_SPARE = 5.0   # seconds left on the clock, at least ...
SPARE_MARGIN = 1.0     # ... plus this, so small changes to the drive keep the promise
GENEROUS_LEVELS = 3
GENEROUS_SHARE = 1.5
PAR_ROUNDING = 0.05    # the clock counts in single precision: par is rounded up from a little above

SOURCE = ("levelsMin/levelsSec: the beginner autopilot's seconds with the slowest garage vehicle in the slower "
          "mode, with at least %g s left on the clock (levels 1-%d: at least %g times that drive); "
          "parDay/parNight: the expert autopilot's seconds with the first garage vehicle, as the level record "
          "counts them, rounded up; set by tools/scenegen/timing.py from tools/scenegen/measured_times.json, "
          "which tools/scenegen/measure.py measures with the game"
          % (BEGINNER_SPARE + SPARE_MARGIN, GENEROUS_LEVELS, GENEROUS_SHARE))


def load(path=MEASURED):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["played_seconds"]


def clock_left(limit, played):
    """What the level's countdown shows left after `played` seconds of play, frame by frame as the game's
    timer counts: a minute rolls over once fewer than 1 s remain (so each rollover costs up to 2 s), and
    with no minute left time is up below 1 s (then nothing is left)."""
    minutes, seconds = divmod(limit, 60)
    seconds = float(seconds)
    steps = int(math.ceil(played / FRAME - 1e-9))
    for _ in range(steps):
        seconds -= FRAME
        if minutes == 0 and seconds < 1.0:
            return 0.0
        if seconds < 1.0 and minutes >= 1:
            minutes -= 1
            seconds = 59.0
    return minutes * 60 + seconds


def countdown(played, index):
    """Seconds allowed for level `index` (0-based), in either mode."""
    slowest = max(max(row[index] for row in played["beginner"][mode].values()) for mode in MODES)
    limit = int(math.ceil(slowest))
    if index < GENEROUS_LEVELS:
        limit = max(limit, int(math.ceil(GENEROUS_SHARE * slowest)))
    while clock_left(limit, slowest) < BEGINNER_SPARE + SPARE_MARGIN:
        limit += 1
    return limit


def par(played, first_vehicle, mode, index, limit):
    """Par of level `index` in `mode`: the first vehicle's expert time as the record counts it."""
    taken = played["expert"][mode][first_vehicle][index]
    recorded = limit - clock_left(limit, taken)
    return int(math.ceil(recorded + PAR_ROUNDING))


def table(played, first_vehicle, levels):
    """The countdowns and the par of each mode, one entry per level."""
    limits = [countdown(played, i) for i in range(levels)]
    pars = {mode: [par(played, first_vehicle, mode, i, limits[i]) for i in range(levels)] for mode in MODES}
    return limits, pars
