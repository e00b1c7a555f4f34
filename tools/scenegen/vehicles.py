"""The garage: the same vehicles, in the same order, in the menu and in the level.

Each vehicle is one of the vehicle package's presets, in garage order, with its figures from
data/vehicles.json (the file the package builds in); here it gains what only the scenes need: its object
name, price and colour, and its garage bars. The bars are worked out here only, from the figures, and
written into the menu scene, where the game reads them; tests/e2e checks that they rank the vehicles as
their tuning does.
"""

import json
import math
import os
from dataclasses import dataclass

PRESETS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "vehicles.json")


@dataclass(frozen=True)
class Vehicle:
    preset: str
    name: str       # scene object name
    title: str      # shown in the garage
    price: int
    length: float
    width: float
    height: float
    mass: float
    top_speed: float
    grip: float
    brake: float
    wheelbase: float
    lock: float
    colour: tuple

    def turning_circle(self):
        rear = self.wheelbase / math.tan(math.radians(max(self.lock, 1.0)))
        return 2.0 * math.hypot(rear + 0.5 * self.width, self.wheelbase)

    def bars(self):
        clamp = lambda v: min(max(v, 0.0), 1.0)  # noqa: E731
        speed = clamp(self.top_speed / 270.0)
        handling = clamp(self.grip * 0.55 + (12.5 - self.turning_circle()) * 0.12 + (2000.0 - self.mass) / 4000.0)
        brake = clamp(self.brake / self.mass / 10.0)
        return (round(speed, 3), round(handling, 3), round(brake, 3))

    def driver_eyes(self):
        return [round(-0.22 * self.width, 3), round(self.height - 0.32, 3), round(-0.05 * self.length, 3)]


def load_presets(path=PRESETS_FILE):
    with open(path, encoding="utf-8") as f:
        return {p["preset"]: p for p in json.load(f)["presets"]}


# preset, scene object, price, colour: in garage order, which the presets file keeps too.
GARAGE = [
    ("hatchback", "Hatchback", 0, (0.93, 0.77, 0.20, 1)),
    ("saloon", "Saloon", 2500, (0.20, 0.42, 0.78, 1)),
    ("suv", "Suv", 5000, (0.16, 0.46, 0.30, 1)),
    ("van", "Van", 8000, (0.92, 0.92, 0.90, 1)),
    ("pickup", "Pickup", 12000, (0.55, 0.12, 0.12, 1)),
    ("coupe", "Coupe", 20000, (0.85, 0.30, 0.05, 1)),
]


def garage(presets):
    if [g[0] for g in GARAGE] != list(presets):
        raise SystemExit("data/vehicles.json: the presets are not the garage's vehicles in garage order")
    return [Vehicle(preset, name, p["displayName"], price, p["length"], p["width"], p["height"], p["massKg"],
                    p["topSpeedKmh"], p["grip"], p["brakeForce"], p["wheelbase"], p["maxSteerDegrees"], colour)
            for (preset, name, price, colour), p in ((g, presets[g[0]]) for g in GARAGE)]


VEHICLES = garage(load_presets())
