"""Poses on the ground plane of a level layout.

Axes as in the engine: +x right (east), +y up, +z forward (north). A yaw of 0 faces +z, 90 faces +x.
"""

import math
from dataclasses import dataclass


@dataclass(frozen=True)
class Pose:
    x: float
    z: float
    yaw: float = 0.0  # degrees

    def forward(self):
        r = math.radians(self.yaw)
        return (math.sin(r), math.cos(r))

    def right(self):
        r = math.radians(self.yaw)
        return (math.cos(r), -math.sin(r))

    def apply(self, lx, lz):
        """A point given in this pose's frame (x right, z forward), in the parent frame."""
        fx, fz = self.forward()
        rx, rz = self.right()
        return (self.x + lx * rx + lz * fx, self.z + lx * rz + lz * fz)

    def then(self, local):
        """The pose `local`, given in this pose's frame, in the parent frame."""
        x, z = self.apply(local.x, local.z)
        return Pose(x, z, self.yaw + local.yaw)

    def relative(self, world):
        """The pose `world` (parent frame) in this pose's frame."""
        dx, dz = world.x - self.x, world.z - self.z
        fx, fz = self.forward()
        rx, rz = self.right()
        return Pose(dx * rx + dz * rz, dx * fx + dz * fz, world.yaw - self.yaw)

    def moved(self, along=0.0, across=0.0):
        x, z = self.apply(across, along)
        return Pose(x, z, self.yaw)


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def norm_yaw(yaw):
    y = math.fmod(yaw, 360.0)
    return y + 360.0 if y < 0 else y
