"""Turns a Course into the JSON of one level layout (a child of a mode group under the LevelManager)."""

import math

import parked
from course import SMALLEST_CAR
from geometry import Pose, norm_yaw

# A vehicle's origin is where its wheels meet the ground; start markers and restart points (scoring
# checkpoints) stand this little above the road, so a placed car settles onto its wheels.
SPAWN_HEIGHT = 0.1

BOUNDS_MARGIN = 6.0   # out-of-bounds slabs this far outside the course
GROUND_MARGIN = 14.0  # grass beyond the course, past the out-of-bounds slabs
ROAD_TOP = 0.02
PAINT_Y = 0.026

CONE_MASS = 4.0       # kilograms
POST_SIZE = 0.1       # parking volumes are thin posts
ENTRY_MOUTH_MARGIN = 0.4  # the bay entry volume reaches this far out of the bay's mouth
ENTRY_BACK_MARGIN = 0.2
MARKER_OUT = 0.1      # the direction marker: a band across the mouth, from this far outside it ...
MARKER_IN = 0.4       # ... to this far inside
MARKER_SIDE_INSET = 0.3


def v3(x, y, z):
    return [round(x, 3), round(y, 3), round(z, 3)]


def rot(yaw):
    return [0, round(norm_yaw(yaw), 3), 0]


def placed(name, pose, y=0.0, **extra):
    o = {"name": name, "position": v3(pose.x, y, pose.z)}
    if abs(norm_yaw(pose.yaw)) > 1e-6 and abs(norm_yaw(pose.yaw) - 360) > 1e-6:
        o["rotation"] = rot(pose.yaw)
    o.update(extra)
    return o


def box(size, center, trigger=False):
    c = {"type": "BoxCollider", "center": v3(*center), "size": v3(*size)}
    if trigger:
        c["isTrigger"] = True
    return c


def marker(shape, **extra):
    """A marking the renderer draws for the object (engine Marker component)."""
    return {"type": "Marker", "shape": shape, **extra}


# What the renderer marks on the gate to take next: the level retags that gate "currentcheckpoint".
NEXT_GATE_MARKER = marker("floatingArrow", whileTagged="currentcheckpoint", highlight=True)


def mesh(kind, size, material, offset=None):
    m = {"type": "MeshRenderer", "mesh": kind, "size": v3(*size), "material": material}
    if offset:
        m["offset"] = v3(*offset)
    return m


def templates():
    """Templates shared by every layout."""
    return {
        "ParkingVolume": {"tag": "parking", "components": [box((POST_SIZE, 2.0, POST_SIZE), (0, 1.0, 0), True)]},
        # A light body: a car that runs into it tips it over and pushes it aside instead of stopping dead.
        "Cone": {"tag": "hurdle",
                 "components": [mesh("cone", (0.4, 0.7, 0.4), "cone"), box((0.36, 0.7, 0.36), (0, 0.35, 0)),
                                {"type": "Rigidbody", "mass": CONE_MASS}]},
        **parked.templates(v3),
    }


def quarter_turns(yaw):
    q = norm_yaw(yaw) / 90.0
    if abs(q - round(q)) > 1e-6:
        raise ValueError("bay and facing must differ by a multiple of 90 degrees, got %g" % yaw)
    return int(round(q)) % 4


def band_in_frame(x0, x1, z0, z1, turns):
    """An axis-aligned band given in the bay frame, as centre and size in the parking frame, which the
    bay frame is turned from by `turns` quarter turns."""
    cx, cz = Pose(0, 0, 90 * turns).apply((x0 + x1) / 2, (z0 + z1) / 2)
    sx, sz = (x1 - x0, z1 - z0) if turns % 2 == 0 else (z1 - z0, x1 - x0)
    return cx, cz, sx, sz


def parking(course, slowmotion):
    """The bay object "Parking": at the bay's centre, yawed the way the parked car must face."""
    t = course.target
    across, depth = t.size
    turns = quarter_turns(t.bay.yaw - t.facing)  # bay frame seen from the parking frame
    half_w, half_l = SMALLEST_CAR[0] / 2 - t.tolerance, SMALLEST_CAR[1] / 2 - t.tolerance
    children = []
    for i in range(10):
        x = -half_w if i % 2 == 0 else half_w
        z = -half_l + (2 * half_l) * (i // 2) / 4
        children.append({"name": "ParkingVolume%d" % i, "template": "ParkingVolume", "position": v3(x, 0, z)})
    cx, cz, sx, sz = band_in_frame(-across / 2, across / 2, -depth / 2 - ENTRY_MOUTH_MARGIN,
                                   depth / 2 + ENTRY_BACK_MARGIN, turns)
    children.append({"name": "BayEntry", "tag": "parkingenter",
                     "components": [box((sx, 2.5, sz), (cx, 1.25, cz), True), marker("bayOutline")]})
    cx, cz, sx, sz = band_in_frame(-across / 2 + MARKER_SIDE_INSET, across / 2 - MARKER_SIDE_INSET,
                                   -depth / 2 - MARKER_OUT, -depth / 2 + MARKER_IN, turns)
    children.append({"name": "Direction", "tag": "directions",
                     "components": [box((sx, 2.5, sz), (cx, 1.25, cz), True), marker("groundArrow")]})
    children.append(outline(across, depth, turns))
    children.append(stop_line(across, depth, turns))
    if slowmotion:
        children += finish_volumes(course, turns)
    bay = course.target.bay
    return {"name": "Parking", "active": False, "position": v3(bay.x, 0, bay.z), "rotation": rot(t.facing),
            "children": children}


OUTLINE_WIDTH = 0.14


def outline(across, depth, turns):
    """The bay's outline, four strips just above the paint; the parking coach colours them by how much of
    the bay the car covers."""
    h = OUTLINE_WIDTH / 2
    bands = [(-across / 2 - h, -across / 2 + h, -depth / 2, depth / 2),
             (across / 2 - h, across / 2 + h, -depth / 2, depth / 2),
             (-across / 2, across / 2, -depth / 2 - h, -depth / 2 + h),
             (-across / 2, across / 2, depth / 2 - h, depth / 2 + h)]
    strips = []
    for i, (x0, x1, z0, z1) in enumerate(bands):
        cx, cz, sx, sz = band_in_frame(x0, x1, z0, z1, turns)
        strips.append({"name": "Strip%d" % (i + 1), "position": v3(cx, PAINT_Y + 0.004, cz),
                       "components": [mesh("box", (sx, 0.01, sz), "bay_idle")]})
    return {"name": "Outline", "children": strips}


STOP_LINE_WIDTH = 0.3


def stop_line(across, depth, turns):
    """The line where the parked car's front stands (its rear when it backs in), across its path; the
    parking coach moves it to the driven vehicle's length. Placed at the deep end of the bay's frame."""
    width = (across if turns % 2 == 0 else depth) - 0.3
    end = -1 if turns == 2 else 1
    return {"name": "StopLine", "position": v3(0, PAINT_Y + 0.006, end * SMALLEST_CAR[1] / 2),
            "components": [mesh("box", (width, 0.01, STOP_LINE_WIDTH), "stop_line")]}


def finish_volumes(course, turns):
    """The slow-motion band on the final approach and the finish post at the deep end of the bay, where
    only a car that stands in the bay reaches."""
    t = course.target
    frame = Pose(t.bay.x, t.bay.z, t.facing)
    # Deepest point of the parked footprint along the bay's axis, inset so the car body covers it.
    w, l = SMALLEST_CAR
    deep = max(abs(math.cos(math.radians(t.bay.yaw - t.facing))) * l / 2,
               abs(math.sin(math.radians(t.bay.yaw - t.facing))) * w / 2) - 0.35
    fx, fz, _, _ = band_in_frame(0, 0, deep, deep, turns)
    pose, width = course.slowmotion
    local = frame.relative(pose)
    return [
        {"name": "Finish", "tag": "finalcheck", "position": v3(fx, 0, fz),
         "components": [box((0.3, 2.0, 0.3), (0, 1.0, 0), True)]},
        {"name": "SlowMotion", "tag": "slowmotion", "position": v3(local.x, 0, local.z), "rotation": rot(local.yaw),
         "components": [box((width, 3.0, 1.0), (0, 1.5, 0), True)]},
    ]


def gate(i, pose, width):
    """A sequence checkpoint: a trigger across the road; its child carries the arch that turns
    `currentMaterial` when the gate is the one to take next."""
    return placed("Gate%d" % (i + 1), pose, 0.0,
                  components=[box((width, 3.0, 1.0), (0, 1.5, 0), True), NEXT_GATE_MARKER],
                  children=[{"name": "Arch", "components": [mesh("gate", (width, 3.2, 0.3), "gate")]}])


SCORE_POINTS = {1: 100, 2: 200, 3: 500}


def scoring(kind, pose, width):
    return placed("Score%d" % SCORE_POINTS[kind], pose, SPAWN_HEIGHT, tag="check%d" % kind,
                  components=[box((width, 3.0, 1.0), (0, 1.5 - SPAWN_HEIGHT, 0), True)],
                  children=[{"name": "Coin", "position": v3(0, 1.4 - SPAWN_HEIGHT, 0),
                             "components": [mesh("cylinder", (1.0, 0.12, 1.0), "score%d" % kind)]}])


def course_objects(course, night):
    x0, z0, x1, z1 = course.extent()
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, l = x1 - x0, z1 - z0
    ground_w, ground_l = w + 2 * GROUND_MARGIN, l + 2 * GROUND_MARGIN
    objs = [{"name": "Ground", "position": v3(cx, 0, cz),
             "components": [mesh("box", (ground_w, 0.5, ground_l), "grass", (0, -0.25, 0)),
                            box((ground_w, 0.5, ground_l), (0, -0.25, 0))]}]
    for i, r in enumerate(course.roads):
        objs.append(placed("Road%d" % (i + 1), r.pose, 0.0, tag="road",
                           components=[mesh("box", (r.width, 0.1, r.length), "asphalt", (0, ROAD_TOP - 0.05, 0)),
                                       box((r.width, 0.1, r.length), (0, ROAD_TOP - 0.05, 0))]))
    for i, r in enumerate(course.lines):
        objs.append(placed("Paint%d" % (i + 1), r.pose, PAINT_Y,
                           components=[mesh("box", (r.width, 0.01, r.length), "paint")]))
    for i, wall in enumerate(course.walls):
        r = wall.rect
        objs.append(placed("Wall%d" % (i + 1), r.pose, 0.0, tag="wall",
                           components=[mesh("box", (r.width, wall.height, r.length), "concrete", (0, wall.height / 2, 0)),
                                       box((r.width, wall.height, r.length), (0, wall.height / 2, 0))]))
    return objs


def hurdles(course, night):
    objs = []
    cones = course.cones + (course.night_cones if night else [])
    for i, (x, z) in enumerate(cones):
        objs.append({"name": "Cone%d" % (i + 1), "template": "Cone", "position": v3(x, 0, z)})
    for i, (pose, colour) in enumerate(course.parked):
        # The colour index and the car's place pick its model and paint, so a row of cars is varied.
        objs.append(placed("ParkedCar%d" % (i + 1), pose, 0.0, template=parked.template_name(colour + i)))
    return objs


def bounds(course):
    x0, z0, x1, z1 = course.extent()
    x0, z0, x1, z1 = x0 - BOUNDS_MARGIN, z0 - BOUNDS_MARGIN, x1 + BOUNDS_MARGIN, z1 + BOUNDS_MARGIN
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, l = x1 - x0 + 2, z1 - z0 + 2
    sides = [("North", cx, z1 + 0.5, w, 1.0), ("South", cx, z0 - 0.5, w, 1.0),
             ("East", x1 + 0.5, cz, 1.0, l), ("West", x0 - 0.5, cz, 1.0, l)]
    return [{"name": n, "tag": "over", "position": v3(x, 0, z), "components": [box((sw, 4.0, sl), (0, 2.0, 0), True)]}
            for n, x, z, sw, sl in sides]


def layout(course, index, offset, night):
    t = course.target
    view = Pose(t.bay.x, t.bay.z, t.bay.yaw)
    children = [
        placed("vehiclepos", course.start, SPAWN_HEIGHT),
        {"name": "checkpoints", "children": [gate(i, p, w) for i, (p, w) in enumerate(course.gates)]},
        parking(course, course.slowmotion is not None),
        {"name": "Course", "children": course_objects(course, night)},
        {"name": "Hurdles", "children": hurdles(course, night)},
        {"name": "Scoring", "children": [scoring(k, p, w) for k, p, w in course.scoring]},
        {"name": "Bounds", "children": bounds(course)},
        placed("CompletionView", view, 1.0, tag="levelcompcam"),
        {"name": "Dressing", "template": "Dressing%02d" % (index + 1)},
    ]
    return {"name": "Level%02d" % (index + 1), "comment": course.title, "active": False,
            "position": v3(offset[0], 0, offset[1]), "children": children}
