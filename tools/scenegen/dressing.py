"""A level layout's dressing, made from its course: kerbs along the roads, lamp posts (lit by night), painted
arrows, bollards at the road ends, and buildings, trees and hedges around the lot past its bounds.

Nothing here has a collider: the dressing never changes where a car can drive or what it can hit. What
stands near the roads (kerbs, lamp posts, bollards) is low or off the asphalt; the tall things stand
beyond the out-of-bounds line, where an attempt has already ended.
"""

import math
import random

from geometry import Pose, distance
from layout import BOUNDS_MARGIN
KERB_WIDTH, KERB_HEIGHT = 0.3, 0.12
KERB_STEP = 0.5          # the edge is sampled this often to leave out where it meets another road
LAMP_OUT = 1.2           # a lamp post stands this far outside the road edge ...
LAMP_SPACING = 15.0      # ... this far from the next one along the edge
LAMP_HEIGHT, LAMP_REACH = 5.5, 1.5
LAMP_CLEAR = 3.0         # no lamp this near a gate, a wall, a cone, a parked car or the bay
RING_IN = 2.0            # buildings and trees stand this far past the out-of-bounds line, on the grass
BOLLARD_SPACING = 1.6

LAMP = {"type": "Light", "kind": 2, "intensity": 2.4, "color": [1.0, 0.8, 0.55, 1], "range": 12,
        "spotAngle": 130}

MATERIALS = [
    {"name": "kerb", "color": [0.66, 0.66, 0.63, 1], "pattern": "kerb"},
    {"name": "lamp_head", "color": [0.8, 0.8, 0.76, 1]},
    {"name": "lamp_lit", "color": [0.85, 0.84, 0.8, 1], "emission": [0.6, 0.5, 0.32, 1]},
    {"name": "arrow_paint", "color": [0.95, 0.95, 0.92, 1], "pattern": "painted_arrow"},
    {"name": "bollard", "color": [0.95, 0.72, 0.1, 1]},
    {"name": "foliage", "color": [0.2, 0.42, 0.2, 1], "pattern": "foliage"},
    {"name": "foliage_dark", "color": [0.13, 0.32, 0.18, 1], "pattern": "foliage"},
    {"name": "hedge", "color": [0.16, 0.36, 0.15, 1], "pattern": "foliage"},
] + [{"name": "building%d" % i, "color": c, "pattern": "facade"}
     for i, c in enumerate([[0.72, 0.64, 0.55, 1], [0.55, 0.58, 0.62, 1], [0.78, 0.74, 0.66, 1],
                            [0.6, 0.45, 0.38, 1]])]

TREE_SIZES = (2.8, 3.4, 4.0)


def v3(x, y, z):
    return [round(x, 3), round(y, 3), round(z, 3)]


def mesh(kind, size, material, offset=None):
    m = {"type": "MeshRenderer", "mesh": kind, "size": v3(*size), "material": material}
    if offset:
        m["offset"] = v3(*offset)
    return m


def at(name, x, z, yaw=0.0, y=0.0, components=None, children=None):
    o = {"name": name, "position": v3(x, y, z)}
    if abs(yaw % 360) > 1e-6:
        o["rotation"] = [0, round(yaw % 360, 3), 0]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def inside(rect, point, margin=0.0):
    local = rect.pose.relative(Pose(point[0], point[1]))
    return abs(local.x) <= rect.width / 2 + margin and abs(local.z) <= rect.length / 2 + margin


def edges(rect):
    """The four edges of a road: (pose on the edge facing along it, length, outward side as +1 across)."""
    p, w, l = rect.pose, rect.width, rect.length
    return [(Pose(*p.apply(side * w / 2, 0), p.yaw), l, side) for side in (-1, 1)] + \
           [(Pose(*p.apply(0, side * l / 2), p.yaw + 90), w, -side) for side in (-1, 1)]


def free_runs(course, road, edge, length, side, out):
    """Stretches (start, end along the edge) of the line `out` metres outside the edge that lie on no
    other road."""
    others = [r for r in course.roads if r is not road]
    runs, start = [], None
    n = max(1, int(length / KERB_STEP))
    for i in range(n + 1):
        s = -length / 2 + length * i / n
        free = not any(inside(r, edge.apply(side * out, s), 0.2) for r in others)
        if free and start is None:
            start = s
        if (not free or i == n) and start is not None:
            end = s if free else s - length / n
            if end - start > 0.6:
                runs.append((start, end))
            start = None
    return runs


def kerbs(course):
    objs = []
    for road in course.roads:
        for edge, length, side in edges(road):
            for a, b in free_runs(course, road, edge, length, side, KERB_WIDTH / 2):
                x, z = edge.apply(side * KERB_WIDTH / 2, (a + b) / 2)
                objs.append(at("Kerb%d" % (len(objs) + 1), x, z, edge.yaw, components=[
                    mesh("box", (KERB_WIDTH, KERB_HEIGHT, b - a), "kerb", (0, KERB_HEIGHT / 2, 0))]))
    return objs


def obstacles(course):
    """Points the dressing keeps clear of: gates, walls, cones, parked cars, the bay."""
    pts = [(g.x, g.z) for g, _ in course.gates] + [(s.x, s.z) for _, s, _ in course.scoring]
    for w in course.walls:
        pts += w.rect.corners() + [(w.rect.pose.x, w.rect.pose.z)]
    pts += course.cones + course.night_cones + [(p.x, p.z) for p, _ in course.parked]
    pts.append((course.target.bay.x, course.target.bay.z))
    pts.append((course.start.x, course.start.z))
    return pts


def templates(courses):
    """The shared pieces (trees, lamp post, bollard) and each course's dressing, which its day and its night
    layout both use: the night lighting alone lights the lamps and the windows."""
    t = {"LampPost": {"components": [mesh("lamppost", (0.18, LAMP_HEIGHT, LAMP_REACH + 0.2), "lamp_head",
                                          (0, LAMP_HEIGHT / 2, LAMP_REACH / 2 - 0.1))],
                      "children": [{"name": "Head", "position": v3(0, LAMP_HEIGHT - 0.2, LAMP_REACH - 0.2),
                                    "components": [mesh("box", (0.35, 0.14, 0.6), "lamp_lit")],
                                    "children": [{"name": "Light", "rotation": [90, 0, 0], "components": [LAMP]}]}]},
         "Bollard": {"components": [mesh("bollard", (0.2, 0.9, 0.2), "bollard", (0, 0.45, 0))]}}
    for i, size in enumerate(TREE_SIZES):
        t["TreeFir%d" % i] = {"components": [mesh("tree_fir", (size, size * 2.2, size), "foliage_dark",
                                                  (0, size * 1.1, 0))]}
        t["TreeRound%d" % i] = {"components": [mesh("tree_round", (size, size * 1.5, size), "foliage",
                                                    (0, size * 0.75, 0))]}
    for i, course in enumerate(courses):
        t["Dressing%02d" % (i + 1)] = {"children": dressing(course, i)}
    return t


def lamp_post(i, x, z, yaw):
    """A post whose arm reaches `yaw`-wards, its head lit and a spot light shining down from it."""
    o = at("LampPost%d" % i, x, z, yaw)
    o["template"] = "LampPost"
    return o


def lamp_posts(course):
    objs, placed = [], []
    avoid = obstacles(course)
    for road in course.roads:
        for edge, length, side in edges(road):
            if length < 12.0:
                continue
            for a, b in free_runs(course, road, edge, length, side, LAMP_OUT):
                count = int((b - a) // LAMP_SPACING) + 1
                for k in range(count):
                    s = (a + b) / 2 + (k - (count - 1) / 2) * LAMP_SPACING
                    x, z = edge.apply(side * LAMP_OUT, s)
                    if any(distance((x, z), p) < LAMP_CLEAR for p in avoid + placed) or \
                            any(inside(r, (x, z), 0.8) for r in course.roads):
                        continue
                    placed.append((x, z))
                    # The arm reaches back over the road: towards the edge, across it.
                    ax, az = edge.apply(-side, s)
                    yaw = math.degrees(math.atan2(ax - x, az - z))
                    objs.append(lamp_post(len(objs) + 1, x, z, yaw))
    return objs


def bollards(course):
    """A row of bollards just past each road end that meets nothing."""
    objs = []
    for road in course.roads:
        for edge, length, side in edges(road)[2:]:
            if length > 9.0:
                continue
            for a, b in free_runs(course, road, edge, length, side, 0.7):
                if b - a < length - 0.5:
                    continue  # a road end that opens onto another road
                n = int((b - a) // BOLLARD_SPACING)
                for k in range(n + 1):
                    s = a + (b - a) * k / max(n, 1)
                    x, z = edge.apply(side * 0.7, s)
                    o = at("Bollard%d" % (len(objs) + 1), x, z)
                    o["template"] = "Bollard"
                    objs.append(o)
    return objs


def arrows(course):
    """The course's painted direction arrows, and one ahead of the start."""
    poses = list(course.arrows) + [course.start.moved(along=6.0)]
    avoid = [(g.x, g.z) for g, _ in course.gates]
    objs = []
    for p in poses:
        if any(inside(r, (p.x, p.z)) for r in course.roads) and all(distance((p.x, p.z), g) > 2.5 for g in avoid):
            objs.append(at("Arrow%d" % (len(objs) + 1), p.x, p.z, p.yaw, y=0.027, components=[
                mesh("box", (1.2, 0.01, 2.8), "arrow_paint")]))
    return objs


def ring(course, index):
    """Buildings beyond the far side of the lot, trees and a hedge along the others, just past the bounds:
    seeded by the level, so each course has its own skyline."""
    rng = random.Random(1000 + index)
    x0, z0, x1, z1 = course.extent()
    objs = []
    # Buildings along the north (the bays lie ahead of the start, so the camera looks at them).
    x = x0 - 12.0
    while x < x1 + 12.0:
        w, h, d = rng.uniform(7, 13), rng.uniform(5, 11), rng.uniform(5, 6)
        colour = rng.randrange(4)
        mat = "building%d" % colour
        zc = z1 + BOUNDS_MARGIN + RING_IN + d / 2
        objs.append(at("Building%d" % (len(objs) + 1), x + w / 2, zc, components=[
            mesh("building", (w, h, d), mat, (0, h / 2, 0))]))
        x += w + rng.uniform(0.5, 3.0)
    # Trees and a hedge along east, west and south.
    sides = [("E", lambda t: (x1 + BOUNDS_MARGIN + RING_IN + 2.0, t), z0 - 10, z1 + 6),
             ("W", lambda t: (x0 - BOUNDS_MARGIN - RING_IN - 2.0, t), z0 - 10, z1 + 6),
             ("S", lambda t: (t, z0 - BOUNDS_MARGIN - RING_IN - 2.0), x0 - 10, x1 + 10)]
    count = 0
    for name, place, a, b in sides:
        t = a
        while t < b:
            px, pz = place(t)
            kind = "TreeFir%d" if rng.random() < 0.45 else "TreeRound%d"
            count += 1
            tree = at("Tree%d" % count, px + rng.uniform(-1.5, 1.5), pz + rng.uniform(-1.5, 1.5),
                      round(rng.uniform(0, 360)))
            tree["template"] = kind % rng.randrange(len(TREE_SIZES))
            objs.append(tree)
            t += rng.uniform(6.0, 10.0)
        hx, hz = place((a + b) / 2)
        inward = 2.2
        length = b - a
        if name == "S":
            objs.append(at("Hedge%s" % name, hx, hz + inward, components=[
                mesh("box", (length, 1.2, 1.0), "hedge", (0, 0.6, 0))]))
        else:
            objs.append(at("Hedge%s" % name, hx + (-inward if name == "E" else inward), hz, components=[
                mesh("box", (1.0, 1.2, length), "hedge", (0, 0.6, 0))]))
    return objs


def dressing(course, index):
    return kerbs(course) + arrows(course) + bollards(course) + lamp_posts(course) + ring(course, index)
