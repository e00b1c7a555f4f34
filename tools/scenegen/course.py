"""A level course: roads, bays, checkpoints, hurdles and the target bay, in the layout's own frame.

Sizes are real ones (metres). The target bay's ten parking volumes follow the footprint of the smallest
garage vehicle, inset by the level's tolerance, so a car covers all of them only when it stands inside
the bay; bigger vehicles get more slack.
"""

from dataclasses import dataclass, field

from geometry import Pose, distance

# Footprint of the smallest garage vehicle (the hatchback): the parking volumes are laid out for it.
SMALLEST_CAR = (1.7, 3.9)  # width, length

PERPENDICULAR_BAY = (2.6, 5.0)  # across the mouth, depth
PARALLEL_BAY = (6.7, 2.3)  # along the kerb, depth
AISLE = 6.5
ROAD = 7.0


@dataclass
class Rect:
    """A rectangle on the ground: centre pose and size (width across, length along the pose's forward)."""
    pose: Pose
    width: float
    length: float

    def corners(self):
        w, l = self.width / 2, self.length / 2
        return [self.pose.apply(sx * w, sz * l) for sx in (-1, 1) for sz in (-1, 1)]


@dataclass
class Wall:
    rect: Rect
    height: float = 1.0


@dataclass
class Target:
    """The bay to park in. `bay` is the bay's centre with yaw into the bay (mouth to back); the car must be
    parked with yaw `facing`."""
    bay: Pose
    size: tuple  # (across the mouth, depth)
    facing: float
    tolerance: float


@dataclass
class Course:
    title: str
    start: Pose
    objective: str = ""
    roads: list = field(default_factory=list)       # Rect, tagged "road"
    lines: list = field(default_factory=list)       # Rect, painted markings (no collider)
    arrows: list = field(default_factory=list)      # Pose, painted direction arrows
    walls: list = field(default_factory=list)       # Wall, solid, not a hurdle
    gates: list = field(default_factory=list)       # (Pose, width): sequence checkpoints in order
    scoring: list = field(default_factory=list)     # (kind 1..3, Pose, width): scoring checkpoints
    cones: list = field(default_factory=list)       # (x, z): hurdles in both modes
    night_cones: list = field(default_factory=list)  # (x, z): hurdles only in the night layout
    parked: list = field(default_factory=list)      # (Pose, colour index): parked cars, hurdles
    target: Target = None
    slowmotion: tuple = None                        # (Pose, width) on the final approach

    # Ground elements -----------------------------------------------------------------------------------
    def road(self, x0, z0, x1, z1):
        """An axis-aligned stretch of asphalt from corner (x0, z0) to corner (x1, z1)."""
        self.roads.append(Rect(Pose((x0 + x1) / 2, (z0 + z1) / 2), abs(x1 - x0), abs(z1 - z0)))

    def road_at(self, pose, width, length):
        self.roads.append(Rect(pose, width, length))

    def line(self, pose, width, length):
        self.lines.append(Rect(pose, width, length))

    def centre_line(self, x0, z0, x1, z1, dash=3.0, gap=3.0):
        """A dashed centre line between two points."""
        from geometry import yaw_of
        total = distance((x0, z0), (x1, z1))
        yaw = yaw_of(x1 - x0, z1 - z0)
        s = gap / 2
        while s + dash <= total:
            t = (s + dash / 2) / total
            self.line(Pose(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, yaw), 0.15, dash)
            s += dash + gap

    def wall(self, x0, z0, x1, z1, height=1.0):
        self.walls.append(Wall(Rect(Pose((x0 + x1) / 2, (z0 + z1) / 2), abs(x1 - x0), abs(z1 - z0)), height))

    # Bays ----------------------------------------------------------------------------------------------
    def bay_row(self, first, count, size=PERPENDICULAR_BAY, step=None):
        """Painted bays side by side. `first` is the centre of bay 0 with yaw into the bay; the row goes on
        to the right of that direction. Returns the bay centres (yaw into the bay)."""
        across, depth = size
        step = step if step is not None else across
        bays = [first.moved(across=i * step) for i in range(count)]
        for b in bays:
            for side in (-1, 1):
                self.line(b.moved(across=side * across / 2), 0.12, depth)
            self.line(b.moved(along=depth / 2), across, 0.12)
        return bays

    def park_car(self, bay, reverse=False, colour=0, offset=0.0):
        """A parked car (a hurdle) in `bay`, nose in or, with `reverse`, nose out."""
        self.parked.append((Pose(bay.x, bay.z, bay.yaw + (180 if reverse else 0)).moved(along=offset), colour))

    def park_along(self, pose, colour=0):
        """A parked car at `pose` (its own facing)."""
        self.parked.append((pose, colour))

    def target_bay(self, bay, facing="forward", size=PERPENDICULAR_BAY, tolerance=0.4):
        """The bay to park in. `facing`: "forward" (nose in), "reverse" (backed in), or a yaw in degrees
        (parallel bays: the way the car faces along the kerb)."""
        yaw = {"forward": bay.yaw, "reverse": bay.yaw + 180}.get(facing, facing)
        self.target = Target(bay, size, float(yaw), tolerance)

    # Checkpoints and hurdles ---------------------------------------------------------------------------
    def gate(self, x, z, yaw, width=ROAD):
        self.gates.append((Pose(x, z, yaw), width))

    def score(self, kind, x, z, yaw, width=ROAD):
        self.scoring.append((kind, Pose(x, z, yaw), width))

    def slow_motion(self, x, z, yaw, width=ROAD):
        self.slowmotion = (Pose(x, z, yaw), width)

    def cone_line(self, x0, z0, x1, z1, spacing=2.5, night_only=False):
        n = max(1, int(round(distance((x0, z0), (x1, z1)) / spacing)))
        points = [(x0 + (x1 - x0) * i / n, z0 + (z1 - z0) * i / n) for i in range(n + 1)]
        (self.night_cones if night_only else self.cones).extend(points)

    # Derived -------------------------------------------------------------------------------------------
    def gate_route(self):
        """Start, gates in order, bay: the straight way a driver heading for each next gate takes."""
        return [(self.start.x, self.start.z)] + [(g.x, g.z) for g, _ in self.gates] + [(self.target.bay.x,
                                                                                     self.target.bay.z)]

    def route_length(self):
        pts = self.gate_route()
        return sum(distance(a, b) for a, b in zip(pts, pts[1:]))

    def extent(self):
        """Bounding rectangle (x0, z0, x1, z1) of everything a car may drive on or hit."""
        pts = []
        for r in self.roads:
            pts += r.corners()
        for w in self.walls:
            pts += w.rect.corners()
        for p, _ in self.parked:
            pts.append((p.x, p.z))
        pts += self.cones + self.night_cones
        xs, zs = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(zs), max(xs), max(zs)
