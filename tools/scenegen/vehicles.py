"""The garage: the same vehicles, in the same order, in the menu and in the level.

Each vehicle is one of the vehicle package's presets (vehicle/VehicleTuning.cpp), in the package's garage
order; the garage bars are the package's own figures for that tuning (VehicleTuning::garageBars), repeated
here so the menu shows what the car does. tests/e2e checks that both agree.
"""

import math
from dataclasses import dataclass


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


#         preset       object      title            price   len  wid   hgt   kg    km/h grip  brake  wb    lock
VEHICLES = [
    Vehicle("hatchback", "Hatchback", "Hatchback", 0, 3.9, 1.70, 1.48, 1100, 170, 1.00, 7500, 2.45, 34,
            (0.93, 0.77, 0.20, 1)),
    Vehicle("saloon", "Saloon", "Saloon", 2500, 4.7, 1.80, 1.45, 1450, 205, 1.00, 10000, 2.80, 35,
            (0.20, 0.42, 0.78, 1)),
    Vehicle("suv", "Suv", "SUV", 5000, 4.8, 1.95, 1.75, 1950, 200, 0.95, 12500, 2.85, 35, (0.16, 0.46, 0.30, 1)),
    Vehicle("van", "Van", "Delivery Van", 8000, 5.4, 2.00, 2.30, 2000, 160, 0.90, 12000, 3.30, 40,
            (0.92, 0.92, 0.90, 1)),
    Vehicle("pickup", "Pickup", "Pickup", 12000, 5.3, 2.00, 1.85, 2100, 180, 0.90, 13000, 3.20, 38,
            (0.55, 0.12, 0.12, 1)),
    Vehicle("coupe", "Coupe", "Sports Coupe", 20000, 4.4, 1.85, 1.30, 1400, 260, 1.15, 12500, 2.55, 34,
            (0.85, 0.30, 0.05, 1)),
]
