"""Parked cars in the levels: the garage's own models in a palette of paints. Each template keeps the same
collider (a car's footprint of 1.8 x 4.4 m), so which model stands in a bay changes the look only."""

from vehicles import VEHICLES

FOOTPRINT = (1.8, 4.4)     # width and length every parked car is drawn at, its collider's
COLLIDER_HEIGHT = 1.4

PAINTS = [("parked_red", [0.72, 0.12, 0.12, 1]), ("parked_blue", [0.15, 0.3, 0.7, 1]),
          ("parked_silver", [0.7, 0.72, 0.75, 1]), ("parked_green", [0.14, 0.42, 0.26, 1]),
          ("parked_white", [0.9, 0.9, 0.88, 1]), ("parked_black", [0.12, 0.12, 0.14, 1]),
          ("parked_teal", [0.1, 0.5, 0.55, 1]), ("parked_beige", [0.78, 0.7, 0.55, 1])]

# (garage preset, paint): a model and a colour for each template, so neighbours differ in both.
MODELS = [("saloon", 0), ("hatchback", 1), ("suv", 2), ("coupe", 3), ("pickup", 4), ("hatchback", 5),
          ("saloon", 6), ("suv", 7)]

MATERIALS = [{"name": name, "color": colour} for name, colour in PAINTS]

_HEIGHTS = {v.preset: v.height for v in VEHICLES}


def mesh_name(preset):
    """The model with its wheels: "car" is the saloon, the others "car_PRESET"."""
    return "car" if preset == "saloon" else "car_" + preset


def template_name(index):
    return "ParkedCar%d" % (index % len(MODELS))


def templates(v3):
    """ParkedCar0.. templates: a hurdle with the model standing on the ground over its collider."""
    out = {}
    for i, (preset, paint) in enumerate(MODELS):
        h = _HEIGHTS[preset]
        out[template_name(i)] = {
            "tag": "hurdle",
            "components": [
                {"type": "MeshRenderer", "mesh": mesh_name(preset), "size": v3(FOOTPRINT[0], h, FOOTPRINT[1]),
                 "offset": v3(0, h / 2, 0), "material": PAINTS[paint][0]},
                {"type": "BoxCollider", "center": v3(0, COLLIDER_HEIGHT / 2 + 0.05, 0),
                 "size": v3(FOOTPRINT[0], COLLIDER_HEIGHT, FOOTPRINT[1])}],
        }
    return out
