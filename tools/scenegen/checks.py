"""Sanity checks on the courses before they are written: the target bay is free and lies on the course."""

from course import Rect


def _overlaps(a, b):
    """Separating-axis test of two rectangles on the ground."""
    for r in (a, b):
        axes = [r.pose.forward(), r.pose.right()]
        for ax in axes:
            pa = [c[0] * ax[0] + c[1] * ax[1] for c in a.corners()]
            pb = [c[0] * ax[0] + c[1] * ax[1] for c in b.corners()]
            if max(pa) <= min(pb) or max(pb) <= min(pa):
                return False
    return True


def _crossed(route, pose, width, inset=1.0):
    """Whether the polyline `route` passes through the volume at `pose` (`width` across, 1 m deep), at
    least `inset` inside its ends."""
    for (x0, z0), (x1, z1) in zip(route, route[1:]):
        n = max(2, int(((x1 - x0) ** 2 + (z1 - z0) ** 2) ** 0.5 / 0.1))
        for k in range(n + 1):
            t = k / n
            local = pose.relative(type(pose)(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t))
            if abs(local.x) <= width / 2 - inset and abs(local.z) <= 0.5:
                return True
    return False


def check_courses(courses):
    problems = []
    for i, c in enumerate(courses):
        # The straight line through the gates to the bay: what a driver heading for each next gate passes.
        route = c.gate_route()
        for kind, pose, width in c.scoring:
            if not _crossed(route, pose, width):
                problems.append("level %d: scoring checkpoint %d at (%.1f, %.1f) is off the way between the gates"
                                % (i + 1, kind, pose.x, pose.z))
        if c.slowmotion and not _crossed(route[-2:], *c.slowmotion):
            problems.append("level %d: the slow-motion volume is off the way from the last gate to the bay" % (i + 1))
        t = c.target
        bay = Rect(t.bay, t.size[0], t.size[1])
        for pose, _ in c.parked:
            if _overlaps(bay, Rect(pose, 1.8, 4.4)):
                problems.append("level %d: a parked car stands in the target bay" % (i + 1))
        for x, z in c.cones + c.night_cones:
            if _overlaps(bay, Rect(type(t.bay)(x, z), 0.4, 0.4)):
                problems.append("level %d: a cone stands in the target bay" % (i + 1))
        if not c.gates:
            problems.append("level %d: no gate leads to the bay" % (i + 1))
        x0, z0, x1, z1 = c.extent()
        for x, z in [bay.pose.apply(0, 0)] + [(g.x, g.z) for g, _ in c.gates]:
            if not (x0 <= x <= x1 and z0 <= z <= z1):
                problems.append("level %d: (%.1f, %.1f) lies off the course" % (i + 1, x, z))
    if problems:
        raise SystemExit("\n".join(problems))


SOLID = ("BoxCollider", "PlaneCollider", "MeshCollider", "Rigidbody")


def check_dressing(templates):
    """The dressing changes nothing a car meets: no collider or body, no tag, in any piece of it (the
    templates it uses included)."""
    problems = []

    def walk(obj, where, seen):
        for c in obj.get("components", []):
            if c.get("type") in SOLID:
                problems.append("%s: the dressing has a %s" % (where, c["type"]))
        if "tag" in obj:
            problems.append("%s: the dressing is tagged %r" % (where, obj["tag"]))
        used = obj.get("template")
        if used and used not in seen:
            walk(templates[used], "%s (template %s)" % (where, used), seen | {used})
        for child in obj.get("children", []):
            walk(child, "%s/%s" % (where, child.get("name", "?")), seen)

    for name in sorted(n for n in templates if n.startswith("Dressing")):
        walk(templates[name], name, {name})
    if problems:
        raise SystemExit("\n".join(problems))
