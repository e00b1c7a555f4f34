"""The level scene (build index 2): managers, vehicles, camera, HUD with its dialogs, and the 15 levels of
each mode under the LevelManager (child 0 day / `Beginner`, child 1 night / `Advanced`)."""

import dressing
import layout
import parked
import timing
import ui
from ladder import courses
from vehicles import VEHICLES

LAYOUT_SPACING = 250.0   # metres between layouts, so no two courses share ground
NIGHT_OFFSET = 600.0

HUD = "HUD"
GHOST = "Managers/Ghost"
B = ui.binding

MATERIALS = [
    {"name": "asphalt", "color": [0.23, 0.24, 0.26, 1], "pattern": "road"},
    {"name": "grass", "color": [0.30, 0.52, 0.24, 1], "pattern": "grass"},
    {"name": "paint", "color": [0.95, 0.95, 0.92, 1], "pattern": "worn_paint"},
    {"name": "concrete", "color": [0.62, 0.62, 0.60, 1], "pattern": "concrete"},
    {"name": "cone", "color": [1.0, 0.45, 0.05, 1], "emission": [0.25, 0.08, 0, 1], "pattern": "stripes"},
    {"name": "gate", "color": [0.85, 0.85, 0.88, 1]},
    {"name": "checkpoint_current", "color": [0.2, 0.9, 0.35, 1], "emission": [0.1, 0.5, 0.15, 1],
     "pattern": "checker"},
    {"name": "score1", "color": [0.75, 0.78, 0.82, 1], "emission": [0.2, 0.2, 0.2, 1]},
    {"name": "score2", "color": [0.3, 0.6, 1.0, 1], "emission": [0.05, 0.15, 0.4, 1]},
    {"name": "score3", "color": [1.0, 0.8, 0.15, 1], "emission": [0.4, 0.3, 0.0, 1]},
    {"name": "car_red", "color": [0.72, 0.12, 0.12, 1]},
    {"name": "car_blue", "color": [0.15, 0.3, 0.7, 1]},
    {"name": "car_silver", "color": [0.7, 0.72, 0.75, 1]},
    {"name": "car_green", "color": [0.14, 0.42, 0.26, 1]},
    {"name": "bay_idle", "color": [0.96, 0.96, 0.94, 1], "emission": [0.25, 0.25, 0.25, 1]},
    {"name": "bay_part", "color": [1.0, 0.7, 0.1, 1], "emission": [0.5, 0.32, 0.0, 1]},
    {"name": "bay_full", "color": [0.2, 0.95, 0.35, 1], "emission": [0.08, 0.5, 0.15, 1]},
    {"name": "guide", "color": [1.0, 0.85, 0.2, 1], "emission": [0.6, 0.45, 0.05, 1]},
    {"name": "stop_line", "color": [0.95, 0.22, 0.18, 1], "emission": [0.6, 0.1, 0.08, 1], "pattern": "stripes"},
    {"name": "sensor_near", "color": [0.3, 0.9, 0.4, 1], "emission": [0.15, 0.6, 0.2, 1]},
    {"name": "sensor_close", "color": [1.0, 0.7, 0.1, 1], "emission": [0.6, 0.4, 0.0, 1]},
    {"name": "sensor_closest", "color": [0.95, 0.2, 0.15, 1], "emission": [0.7, 0.1, 0.05, 1]},
    {"name": "sky_day", "color": [0.42, 0.64, 0.92, 1]},
    {"name": "sky_night", "color": [0.03, 0.04, 0.10, 1]},
] + [{"name": "vehicle_%s" % v.name.lower(), "color": list(v.colour)} for v in VEHICLES] + dressing.MATERIALS

MATERIALS += parked.MATERIALS
# The lit lenses of the car's lamp groups.
MATERIALS += [
    {"name": "lamp_brake", "color": [1.0, 0.12, 0.08, 1], "emission": [1.0, 0.1, 0.05, 1]},
    {"name": "lamp_reverse", "color": [1.0, 1.0, 0.96, 1], "emission": [0.95, 0.95, 0.9, 1]},
    {"name": "lamp_indicator", "color": [1.0, 0.62, 0.1, 1], "emission": [1.0, 0.55, 0.05, 1]},
]

OBJECTIVE = ("Drive through the gates in order. The last gate opens your bay: park inside it, facing the "
             "way its arrow points, before the time runs out.")


# ---- Levels ---------------------------------------------------------------------------------------------
def level_root(levels):
    groups = []
    for g, (name, night) in enumerate((("Day", False), ("Night", True))):
        layouts = [layout.layout(c, i, (i * LAYOUT_SPACING, g * NIGHT_OFFSET), night) for i, c in enumerate(levels)]
        # A level load builds only the layout it plays (the others stay empty, named placeholders).
        groups.append({"name": name, "active": False, "lazyChildren": True, "children": layouts})
    return {"name": "LevelManager", "components": [{"type": "LevelManager"}], "children": groups}


# ---- Vehicles -------------------------------------------------------------------------------------------
def vehicle(v):
    """A garage vehicle: the package's preset tuning, its look, the game's detection components, the driver
    view and the vehicle audio group. The package adds the rigid body and the chassis collider."""
    return {
        "name": v.name, "active": False,
        "components": [
            {"type": "VehicleController", "preset": v.preset,
             "wheels": ["Vehicles/%s/%s" % (v.name, w) for w in WHEELS]},
            {"type": "MeshRenderer", "mesh": body_mesh(v), "size": [v.width, v.height, v.length],
             "offset": body_offset(v), "material": "vehicle_%s" % v.name.lower()},
            coach(v),
            {"type": "ImpactFeedback", "flash": HUD + "/HitFlash", "camera": "ChaseCamera",
             "effects": "Managers/Sound/Effects", "hitSound": "hit"},
            {"type": "ParkingDetectionScript", "levelManager": "LevelManager",
             "currentMaterial": "checkpoint_current", "defaultMaterial": "gate",
             "hitCountText": HUD + "/Status/HitCount"},
            {"type": "CheckPointsScript"},
            {"type": "VehicleInputHandler"},
            {"type": "ReversingGuide", "lines": "Vehicles/%s/GuideLines" % v.name,
             "left": ["Vehicles/%s/GuideLines/L%d" % (v.name, i) for i in range(GUIDE_MARKS)],
             "right": ["Vehicles/%s/GuideLines/R%d" % (v.name, i) for i in range(GUIDE_MARKS)]},
            {"type": "HitRumble"},
            lamp_switch(v),
        ],
        "children": wheels(v, lift=v.height / 2) + [guide_lines(), headlights(v), corner_marks(v)] + lamps(v) + [
            {"name": "drivercam", "active": False, "position": v.driver_eyes(),
             "components": [{"type": "Camera", "fieldOfView": 70, "nearPlane": 0.05, "depth": 2}]},
            {"name": "All Audio Sources", "children": [
                {"name": "Engine Sound", "components": [{"type": "AudioSource", "clip": "engine", "loop": True,
                                                          "playOnAwake": True, "volume": 0.6}]}]},
        ],
    }


SENSOR_STEPS = [[1, 1, 1, 0.15], [0.3, 0.9, 0.4, 1], [1.0, 0.7, 0.1, 1], [0.95, 0.2, 0.15, 1]]


CORNERS = ("FL", "FR", "RL", "RR")
SENSOR_MATERIALS = [None, "sensor_near", "sensor_close", "sensor_closest"]


def coach(v):
    """The parking coach of a vehicle: its readout, corner sensors and beep live on the HUD, the corner
    marks beside the car."""
    c = HUD + "/Coach/"
    return {"type": "ParkingCoach", "levelManager": "LevelManager", "panel": HUD + "/Coach",
            "coverText": c + "Cover", "offsetText": c + "Offset", "angleText": c + "Angle",
            "alongText": c + "Along", "holdRing": c + "Hold/Fill",
            "sensors": [c + "CarIcon/Sensor%s" % n for n in CORNERS],
            "cornerMarks": ["Vehicles/%s/CornerMarks/%s" % (v.name, n) for n in CORNERS],
            "stepColors": SENSOR_STEPS, "stepMaterials": SENSOR_MATERIALS,
            "beeper": "Managers/Sound/Sensors", "beepSound": "click",
            "idleMaterial": "bay_idle", "partMaterial": "bay_part", "fullMaterial": "bay_full"}


CORNER_MARK_OUT = 0.22  # metres outside the body's corner, on the ground


def corner_marks(v):
    """A disc on the ground beside each corner of the car, coloured by that corner's sensor step."""
    x, z = v.width / 2 + CORNER_MARK_OUT, v.length / 2 + CORNER_MARK_OUT
    spots = ((-x, z), (x, z), (-x, -z), (x, -z))
    return {"name": "CornerMarks", "children": [
        {"name": n, "active": False, "position": [round(px, 3), 0.05, round(pz, 3)],
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "size": [0.42, 0.04, 0.42],
                         "material": "sensor_near"}]}
        for n, (px, pz) in zip(CORNERS, spots)]}


def coach_panel():
    """The coach's readout at the bottom centre, just below the car: coverage and the move into place, the side
    and the angle, the ring that fills while the car stands in place, and a car icon with a sensor at each
    corner."""
    sensor = lambda n, anchor: ui.obj("Sensor" + n, [ui.rect(anchor, (0, 0), (20, 20)),  # noqa: E731
                                                     ui.image(SENSOR_STEPS[0], "circle", False)])
    icon = ui.obj("CarIcon", [ui.rect("right", (-8, 0), (36, 68)), ui.image([0.75, 0.78, 0.84, 1], "rounded",
                                                                            False)],
                  [sensor(n, a) for n, a in zip(CORNERS, ("top-left", "top-right", "bottom-left", "bottom-right"))])
    hold = ui.obj("Hold", [ui.rect("right", (-48, 0), (72, 72)), ui.image("bar_back", "ring", False)], [
        ui.obj("Fill", [ui.fill_rect(), ui.image("green", "ring", False, 0.0, "radial")], active=False),
        ui.label("Caption", "HOLD", size=(64, 28), font=16, bold=True),
    ])
    return ui.obj("Coach", [ui.rect("bottom", (0, 156), (510, 88)), ui.image("panel", raycast=False)], [
        ui.label("Cover", "IN BAY 0/10", "top-left", (12, -4), (185, 38), 24, "amber", "left", True),
        ui.label("Along", "in place", "top-left", (200, -4), (182, 38), 24, "amber", "left", True),
        ui.label("Offset", "centred", "bottom-left", (12, 6), (172, 32), 22, align="left"),
        ui.label("Angle", "straight", "bottom-left", (200, 6), (150, 32), 22, align="left"),
        hold,
        icon,
    ], active=False)


# Each vehicle's body shape, so the six read apart (the window draws these mesh kinds).
BODY_MESHES = {"hatchback": "carbody_hatchback", "saloon": "carbody", "suv": "carbody_suv", "van": "carbody_van",
               "pickup": "carbody_pickup", "coupe": "carbody_coupe"}


def body_mesh(v):
    return BODY_MESHES.get(v.preset, "carbody")


WHEELS = ("WheelFL", "WheelFR", "WheelRL", "WheelRR")
GUIDE_MARKS = 8


def body_offset(v):
    """The body mesh is centred on its box; a vehicle's origin is where its wheels meet the ground."""
    return [0, round(v.height / 2, 3), 0]


def wheels(v, steer=0.0, lift=0.0):
    """The four wheels, front left first, where the car body mesh leaves room for them (its wheels'
    size and place, `lift` higher); in the level the vehicle package poses them, so they turn and steer."""
    radius = min(0.22 * v.height, 0.2 * v.length)
    tyre = 0.13 * v.width
    x, y, z = v.width / 2 - tyre / 2 + 0.02, -v.height / 2 + radius + lift, 0.31 * v.length
    spots = ((-x, z), (x, z), (-x, -z), (x, -z))
    return [{"name": n, "position": [round(px, 3), round(y, 3), round(pz, 3)],
             "rotation": [0, steer if i < 2 else 0, 0],
             "components": [{"type": "MeshRenderer", "mesh": "wheel",
                             "size": [round(tyre, 3), round(2 * radius, 3), round(2 * radius, 3)],
                             "material": "car_silver"}]}
            for i, (n, (px, pz)) in enumerate(zip(WHEELS, spots))]


LAMPS = (("BrakeLights", "brake", "lamp_brake"), ("ReverseLights", "reverse", "lamp_reverse"),
         ("LeftIndicators", "left", "lamp_indicator"), ("RightIndicators", "right", "lamp_indicator"))


def lamps(v):
    """The lit lenses of each lamp group, drawn over the body's own while the group is on."""
    style = body_mesh(v)[len("carbody"):]
    return [{"name": name, "active": False,
             "components": [{"type": "MeshRenderer", "mesh": "carlamps_%s%s" % (group, style),
                             "size": [v.width, v.height, v.length], "offset": body_offset(v),
                             "material": material}]}
            for name, group, material in LAMPS]


def lamp_switch(v):
    """Switches the lamp groups from what the driver does: brake, reverse, a sharp turn."""
    fields = ("brakeLights", "reverseLights", "leftIndicators", "rightIndicators")
    return {"type": "VehicleLights", **{f: "Vehicles/%s/%s" % (v.name, name) for f, (name, _, _) in zip(fields, LAMPS)}}


def guide_lines():
    """The reversing guide's marks along each rear wheel's path; the guide places them while reversing."""
    mark = lambda n: {"name": n, "components": [  # noqa: E731
        {"type": "MeshRenderer", "mesh": "box", "size": [0.1, 0.01, 0.32], "material": "guide"}]}
    return {"name": "GuideLines", "active": False,
            "children": [mark("L%d" % i) for i in range(GUIDE_MARKS)] + [mark("R%d" % i) for i in range(GUIDE_MARKS)]}


HEADLIGHT = {"type": "Light", "kind": 2, "intensity": 3.2, "color": [1.0, 0.94, 0.8, 1], "range": 24,
             "spotAngle": 56}


def headlights(v):
    """Two spot lights at the front corners, shown by night: their cones light the road ahead and what stands
    on it, tipped a little down."""
    y = round(-v.height / 2 + 0.42 * v.height, 3)
    return {"name": "Headlights", "active": False, "children": [
        {"name": "Lamp" + n, "position": [round(side * (v.width / 2 - 0.3), 3), y, round(v.length / 2, 3)],
         "rotation": [5, side * 2, 0], "components": [HEADLIGHT]}
        for n, side in (("L", -1), ("R", 1))]}


# ---- HUD ------------------------------------------------------------------------------------------------
def held_control(name, control, anchor, pos, size, colour, sprite=None, caption=None, font=22):
    """An on-screen driving control held down with a finger: pointer-down presses it, pointer-up lets go."""
    path = "%s/VehicleControls/%s" % (HUD, name)
    comps = [ui.rect(anchor, pos, size), ui.image(colour, sprite),
             {"type": "VehicleInputButton", "control": control},
             {"type": "PointerEventTrigger", "onPointerDown": B(path, "VehicleInputButton", "Press"),
              "onPointerUp": B(path, "VehicleInputButton", "Release")}]
    kids = [ui.label("Label", caption, size=(size[0] - 10, size[1] - 10), font=font, colour=ui.text_on(colour),
                     bold=True)] if caption else None
    return ui.obj(name, comps, kids)


THROTTLE, BRAKE, LEFT, RIGHT, HANDBRAKE = range(5)


def controls():
    veh = "Managers/VehicleControl"
    gear = "%s/VehicleControls/GearBox" % HUD
    wheel = ui.obj("SteeringWheel", [ui.rect("bottom-left", (40, 24), (250, 250)), ui.image("white", "wheel"),
                                     {"type": "SteeringWheelScript", "UI_Element": HUD + "/VehicleControls/SteeringWheel"}])
    left = held_control("SteerLeft", LEFT, "bottom-left", (320, 24), (130, 130), "button", "arrowleft")
    right = held_control("SteerRight", RIGHT, "bottom-left", (470, 24), (130, 130), "button", "arrowright")
    throttle = held_control("Throttle", THROTTLE, "bottom-right", (-10, 7), (180, 220), "green", "pedal")
    brake = held_control("Brake", BRAKE, "bottom-right", (-203, 7), (180, 200), "red", "pedal")
    handbrake = held_control("HandBrake", HANDBRAKE, "bottom-right", (-203, 220), (180, 90), "amber", None,
                             "HAND BRAKE")
    gearbox = ui.obj("GearBox", [ui.rect("bottom-right", (-10, 240), (180, 196)), ui.image("panel"),
                                 {"type": "VehicleInputButton"}], [
        ui.button("GearDrive", "D", B(gear, "VehicleInputButton", "SelectDrive"), "top", (0, -8), (160, 72), font=36),
        ui.button("GearReverse", "R", B(gear, "VehicleInputButton", "SelectReverse"), "bottom", (0, 8), (160, 72),
                  "grey", font=36),
    ], active=False)
    engine_start = ui.button("EngineStart", "START ENGINE", B(veh, "Vehicle_UIController", "EngineStart", True),
                             "top-right", (-262, -20), (190, 84), "grey", font=22)
    engine_on = ui.button("EngineOnButton", "ENGINE ON", B(veh, "Vehicle_UIController", "EngineStart", False),
                          "top-right", (-262, -20), (190, 84), "green", font=22, active=False)
    return ui.obj("VehicleControls", [ui.fill_rect()],
                  [wheel, left, right, throttle, brake, handbrake, gearbox, engine_start, engine_on], active=False)


# The boxes that would vanish against the night sky, by (name, anchor, position, size) as the HUD places
# them: by night each gets a light rim just behind it.
NIGHT_OUTLINED = [("CameraButton", "top-left", (124, -20), (90, 90)),
                  ("OptionsToggle", "top-left", (228, -20), (90, 90)),
                  ("BirdsEyeButton", "top-left", (332, -20), (90, 90)),
                  ("Timer", "top", (0, -14), (280, 70)),
                  ("Status", "top-right", (-20, -260), (230, 96)),
                  ("DriveReadout", "bottom", (120, 30), (220, 120))]
OUTLINE_RIM = 3


def night_outlines():
    """Light rims drawn just behind the boxed buttons and readouts, shown by night so they read on a dark
    sky: each rim is its box grown by OUTLINE_RIM on every side."""
    rims = []
    for n, anchor, (x, y), (w, h) in NIGHT_OUTLINED:
        pivot = ui.ANCHORS[anchor][2]
        pos = (x + 2 * OUTLINE_RIM * pivot[0] - OUTLINE_RIM, y + 2 * OUTLINE_RIM * pivot[1] - OUTLINE_RIM)
        rims.append(ui.obj(n + "Outline", [ui.rect(anchor, pos, (w + 2 * OUTLINE_RIM, h + 2 * OUTLINE_RIM)),
                                           ui.image([0.85, 0.9, 1.0, 0.75], "rounded", False)], active=False))
    return rims


def birds_eye_button():
    """Held down, it shows the bird's-eye view."""
    view = "Managers/BirdsEye"
    return ui.obj("BirdsEyeButton", [
        ui.rect("top-left", (332, -20), (90, 90)), ui.image("panel"),
        {"type": "PointerEventTrigger", "onPointerDown": B(view, "BirdsEyeView", "Hold"),
         "onPointerUp": B(view, "BirdsEyeView", "Release")}],
        [ui.label("Label", "TOP", size=(80, 60), font=24, bold=True)])


def top_bar():
    gen = HUD
    return night_outlines() + [birds_eye_button()] + [
        ui.button("PauseButton", "", B(gen, "Generic_UI_Controllers", "GamePause", True), "top-left", (20, -20),
                  (90, 90), [0.92, 0.94, 0.97, 1], sprite="pause"),
        ui.button("CameraButton", "CAM", B("Managers/Camera", "CameraControler", "ChangeCamera"), "top-left",
                  (124, -20), (90, 90), "panel", font=24),
        ui.button("OptionsToggle", "OPTIONS", B(gen, "Generic_UI_Controllers", "SteeringBtn", HUD + "/OptionsPanel"),
                  "top-left", (228, -20), (90, 90), "panel", font=17),
        ui.obj("Timer", [ui.rect("top", (0, -14), (280, 70)), ui.image("panel", raycast=False)],
               [ui.label("Text", "00 : 00", size=(270, 64), font=48, bold=True)]),
        # By night a dark shade over the map keeps it from glowing in daylight colours.
        ui.obj("MiniMap", [ui.rect("top-right", (-20, -20), (230, 230)), ui.image([0, 0, 0, 0.35], raycast=False),
                           {"type": "MiniMap", "viewSizeMetres": 70, "target": "ChaseCamera"}],
               [ui.obj("NightShade", [ui.fill_rect(), ui.image([0.02, 0.03, 0.1, 0.6], None, False)], active=False)]),
        ui.obj("Status", [ui.rect("top-right", (-20, -260), (230, 96)), ui.image("panel", raycast=False)], [
            ui.label("ScoreCaption", "SCORE", "top-left", (12, -8), (100, 40), 20, [1, 1, 1, 0.7], "left"),
            ui.label("Score", "0", "top-right", (-12, -4), (120, 44), 34, "amber", "right", True),
            # The count is the level's (right-aligned up to the middle); the limit follows it by night.
            ui.label("HitCaption", "HITS", "bottom-left", (12, 8), (100, 36), 20, [1, 1, 1, 0.7], "left"),
            ui.label("HitCount", "0", "bottom-right", (-68, 4), (60, 40), 28, "alert", "right", True),
            ui.label("HitLimit", "/3", "bottom-right", (-12, 4), (56, 40), 28, "alert", "left", True),
        ]),
        drive_readout(),
    ]


def drive_readout():
    """Speed in the settings' unit, the gear (red in reverse) and where the front wheels point, between the
    steering and the pedals."""
    return ui.obj("DriveReadout", [ui.rect("bottom", (120, 30), (220, 120)), ui.image("panel", raycast=False)], [
        ui.label("Speed", "0", "top-left", (10, -4), (120, 60), 52, bold=True, align="right"),
        ui.label("Unit", "km/h", "top-left", (10, -62), (120, 26), 20, [1, 1, 1, 0.8], "right"),
        ui.obj("Gear", [ui.rect("top-right", (-12, -10), (70, 76)), ui.image("bar_back", raycast=False)],
               [ui.label("Text", "D", size=(70, 70), font=46, colour="amber", bold=True)]),
        ui.obj("Wheels", [ui.rect("bottom-left", (14, 12), (130, 8)), ui.image("bar_back", raycast=False)], [
            ui.obj("Marker", [ui.rect("center", (0, 0), (10, 22)), ui.image("white", raycast=False)])]),
        ui.label("WheelAngle", "0\u00b0", "bottom-right", (-12, 2), (64, 28), 20, [1, 1, 1, 0.8], "right"),
    ])


def options_panel():
    veh = "Managers/VehicleControl"
    return ui.panel("OptionsPanel", [
        ui.button("SteeringSwitch", "STEERING", B(veh, "Vehicle_UIController", "SwitchSteerControl"),
                  "top", (0, -20), (220, 72), font=26),
        ui.button("GearSwitch", "GEARBOX", B(veh, "Vehicle_UIController", "ChangeVehicleTransmision"),
                  "top", (0, -112), (220, 84), font=26),
    ], "top-left", (20, -124), (240, 216), "panel", animator=ui.slide_animator((-420, 0)))


def overlays():
    return [
        ui.obj("ParkingBar", [ui.rect("top", (0, -96), (440, 34)), ui.image("bar_back", raycast=False)], [
            ui.obj("Fill", [ui.fill_rect(4), ui.image("green", None, False, 0.0, "horizontal")]),
        ], active=False),
        ui.obj("WrongWayWarning", [ui.rect("center", (0, 150), (640, 90)), ui.image("red", raycast=False)],
               [ui.label("Text", "WRONG WAY! Back out and enter facing the arrow", size=(620, 80), font=28,
                         bold=True)], active=False),
        ui.obj("ScorePopup", [ui.rect("center", (0, 70), (300, 80)), ui.text_comp("", 52, "amber", bold=True),
                              {"type": "OneShotAnimation", "seconds": 1.0, "kind": "popup"}]),
        # Clear of every control and readout: below the score box at the top right.
        ui.obj("Fps", [ui.rect("top-right", (-20, -366), (230, 26)), ui.text_comp("", 18, [1, 1, 1, 0.75], "right")]),
        coach_panel(),
        guide_panel(),
        hit_flash(),
        ui.obj("HitPopup", [ui.rect("center", (0, 40), (320, 80)), ui.text_comp("+1 HIT", 54, "alert", bold=True),
                            {"type": "OneShotAnimation", "seconds": 0.9, "kind": "popup"}]),
    ]


HIT_FLASH_EDGE = 28


def hit_flash():
    """A red rim around the screen's edge that flashes on a knock; the impact feedback sets its opacity."""
    e = HIT_FLASH_EDGE
    strip = lambda name, lo, hi, pivot, size: ui.obj(name, [  # noqa: E731
        {"type": "RectLayout", "anchorMin": lo, "anchorMax": hi, "pivot": pivot, "anchoredPosition": [0, 0],
         "sizeDelta": size}, ui.image([0.95, 0.15, 0.1, 0.0], None, False)])
    return ui.obj("HitFlash", [ui.fill_rect()], [
        strip("Top", [0, 1], [1, 1], [0.5, 1], [0, e]), strip("Bottom", [0, 0], [1, 0], [0.5, 0], [0, e]),
        strip("Left", [0, 0], [0, 1], [0, 0.5], [e, 0]), strip("Right", [1, 0], [1, 1], [1, 0.5], [e, 0]),
    ], active=False)


GUIDE_HINTS = ["Hold the green pedal to drive.", "Steer with the wheel or the arrows.",
               "Follow the arrow through the gate: it opens your bay.",
               "Stop inside the bay, all four wheels in, and wait."]


def guide_panel():
    """The first-level guide's hint card, with a way to skip it."""
    return ui.obj("GuidePanel", [ui.rect("top", (0, -150), (640, 100)), ui.image([0.1, 0.3, 0.62, 0.94])], [
        ui.label("Hint", GUIDE_HINTS[0], "left", (18, 0), (470, 90), 26, align="left", bold=True),
        ui.button("SkipButton", "SKIP", B(HUD, "FirstLevelGuide", "Skip"), "right", (-8, 0), (120, 84), "grey",
                  font=24),
    ], active=False)


def dialogs():
    gen = HUD
    g = lambda op, arg=None: B(gen, "Generic_UI_Controllers", op, arg)  # noqa: E731
    row = lambda *buttons: buttons  # noqa: E731
    objective = ui.dialog("ObjectiveDialog", "YOUR TASK", [
        ui.label("Text", OBJECTIVE, "center", (0, 20), (640, 200), 30),
        ui.button("OkButton", "OK", g("ObjectiveOk"), "bottom", (0, 30), (240, 80)),
    ], active=True)
    row_y = lambda i: -176 - 46 * i  # noqa: E731
    complete = ui.dialog("CompleteDialog", "LEVEL COMPLETE", [
        ui.obj("Stars", [ui.rect("top", (0, -92), (260, 80))], [
            ui.obj("Star%d" % (i + 1), [ui.rect("center", ((i - 1) * 86, -6 if i == 1 else 0), (76, 76)),
                                        ui.image([1, 1, 1, 0.18], "star", False)]) for i in range(3)]),
        ui.label("BonusCaption", "Level complete", "top", (-150, row_y(0)), (260, 44), 28, align="left"),
        ui.label("Bonus", "2500", "top", (150, row_y(0)), (260, 44), 32, "amber", "right", True),
        ui.label("RewardCaption", "Time and points", "top", (-150, row_y(1)), (260, 44), 28, align="left"),
        ui.label("Reward", "0", "top", (150, row_y(1)), (260, 44), 32, "amber", "right", True),
        ui.label("CashCaption", "Cash", "top", (-150, row_y(2)), (260, 44), 28, align="left"),
        ui.label("Cash", "0", "top", (150, row_y(2)), (260, 44), 32, align="right", bold=True),
        ui.label("TimeCaption", "Time left", "top", (-150, row_y(3)), (260, 44), 28, align="left"),
        ui.label("Time", "00 : 00", "top", (150, row_y(3)), (260, 44), 32, align="right", bold=True),
        ui.label("TakenCaption", "Your time", "top", (-150, row_y(4)), (260, 44), 28, align="left"),
        ui.label("Taken", "0.0 s", "top", (150, row_y(4)), (260, 44), 32, align="right", bold=True),
        ui.label("Record", "", "top", (0, row_y(5)), (560, 40), 24, [1, 1, 1, 0.75]),
        *row(ui.button("ReplayButton", "REPLAY", g("GameRestartLevelComplete"), "bottom", (-250, 24), (150, 84),
                       "grey", font=26),
             ui.button("MenuButton", "MENU", g("MainMenu"), "bottom", (-80, 24), (150, 84), "grey", font=26),
             ui.button("RateButton", "RATE", g("RateUs"), "bottom", (90, 24), (150, 84), "amber", font=26),
             ui.button("NextLevelButton", "NEXT", g("NextLevel"), "bottom", (260, 24), (150, 84), "green",
                       font=26)),
    ], size=(760, 560))
    rate = ui.dialog("RateUsDialog", "ENJOYING CURBSIDE?", [
        ui.label("Text", "Tell us with a rating, it helps a lot.", "center", (0, 20), (620, 120), 30),
        ui.button("RateNowButton", "RATE NOW", g("RateUsOk"), "bottom", (-140, 30), (240, 80), "amber"),
        ui.button("LaterButton", "LATER", g("RateUsLater"), "bottom", (140, 30), (240, 80), "grey"),
    ])
    fail = ui.dialog("FailDialog", "LEVEL FAILED", [
        ui.label("Text", "You hit too much or left the course.", "center", (0, 20), (620, 120), 30),
        ui.button("RestartButton", "RESTART", g("GameRestart"), "bottom", (-140, 30), (240, 80), "green"),
        ui.button("MenuButton", "MENU", g("MainMenu"), "bottom", (140, 30), (240, 80), "grey"),
    ])
    crashed = ui.dialog("CrashedDialog", "CRASHED!", [
        ui.label("Text", "Watch a short video to go on from your last checkpoint.", "center", (0, 20), (620, 120),
                 30),
        ui.button("WatchVideoButton", "WATCH VIDEO", g("WatchVideoBtn"), "bottom", (-140, 30), (260, 80), "green",
                  font=28),
        ui.button("NoThanksButton", "NO THANKS", g("CrashedDialogeBack"), "bottom", (150, 30), (240, 80), "grey",
                  font=28),
    ])
    timeup = ui.dialog("TimeUpDialog", "TIME'S UP", [
        ui.label("Text", "The countdown ran out.", "center", (0, 20), (620, 120), 30),
        ui.button("RestartButton", "RESTART", g("GameRestart"), "bottom", (-140, 30), (240, 80), "green"),
        ui.button("MenuButton", "MENU", g("MainMenu"), "bottom", (140, 30), (240, 80), "grey"),
    ])
    pause = ui.dialog("PauseDialog", "PAUSED", [
        ui.button("ResumeButton", "RESUME", g("GamePause", False), "center", (0, 100), (300, 80), "green"),
        ui.button("RestartButton", "RESTART", g("GameRestart"), "center", (0, 5), (300, 80)),
        ui.button("MenuButton", "MENU", g("MainMenu"), "center", (0, -90), (300, 80), "grey"),
        # Its caption says whether the ghost of the best run drives beside the car (the "ghost" setting).
        ui.button("GhostToggle", "GHOST: ON", B(GHOST, "GhostCar", "ToggleGhost"), "center", (0, -190),
                  (300, ui.MIN_TOUCH), "panel", font=26),
    ], size=(520, 580))
    # Drawn in this order: the pause dialog opens over the end-of-level dialogs.
    return [objective, complete, rate, fail, crashed, timeup, pause]


def hud():
    d = "%s/%%s" % HUD
    card = d % "%s/Card/%s"
    return ui.canvas(HUD, [controls()] + top_bar() + [options_panel()] + overlays() + dialogs(), sort=0, components=[
        {"type": "Generic_UI_Controllers"},
        {"type": "UIManager",
         "EngineOnButton": d % "VehicleControls/EngineOnButton",
         "BrakeButton": d % "VehicleControls/Brake",
         "HandBrakeButton": d % "VehicleControls/HandBrake",
         "gearBox": d % "VehicleControls/GearBox",
         "VehicleControls": d % "VehicleControls",
         "parkingBar": d % "ParkingBar",
         "ObjectiveDialoge": d % "ObjectiveDialog",
         "objectiveDialogeText": card % ("ObjectiveDialog", "Text"),
         "PauseDialoge": d % "PauseDialog",
         "GameCompleteDialoge": d % "CompleteDialog",
         "NextLevelButton": card % ("CompleteDialog", "NextLevelButton"),
         "levelCompleteRewardText": card % ("CompleteDialog", "Reward"),
         "levelCompleteCashText": card % ("CompleteDialog", "Cash"),
         "levelCompleteTime": card % ("CompleteDialog", "Time"),
         "RateUsDialoge": d % "RateUsDialog",
         "GameFailDialoge": d % "FailDialog",
         "CrashedDialoge": d % "CrashedDialog",
         "TimeUpDialoge": d % "TimeUpDialog",
         "AnimatedScoreText": d % "ScorePopup",
         "ScoreText": d % "Status/Score",
         "WrongWayWarning": d % "WrongWayWarning"},
        {"type": "FPSDisplay", "text": d % "Fps"},
        # On the canvas, which stays active: shows the wheel or the left/right buttons, as the steering asks.
        {"type": "SteeringControlsView", "wheel": d % "VehicleControls/SteeringWheel",
         "buttons": [d % "VehicleControls/SteerLeft", d % "VehicleControls/SteerRight"]},
    ] + aid_views())


FAIL_RULES = ["", "You left the course.", "Three hurdle hits end the attempt by night.",
              "Any contact ends the attempt in this mode."]


def aid_views():
    """The HUD's explaining views: stars and times on the completion dialog, the speed and gear, the rule
    that ended an attempt, the hit limit by night."""
    d = "%s/%%s" % HUD
    card = d % "%s/Card/%s"
    return [
        {"type": "CompletionStarsView",
         "stars": [card % ("CompleteDialog", "Stars/Star%d" % (i + 1)) for i in range(3)],
         "timeText": card % ("CompleteDialog", "Taken"), "recordText": card % ("CompleteDialog", "Record"),
         "effects": "Managers/Sound/Effects", "starSound": "star",
         "litColor": ui.colour_of("amber"), "unlitColor": [1, 1, 1, 0.18]},
        {"type": "DriveReadout", "speedText": d % "DriveReadout/Speed", "unitText": d % "DriveReadout/Unit",
         "gearText": d % "DriveReadout/Gear/Text", "gearBack": d % "DriveReadout/Gear",
         "driveColor": ui.colour_of("bar_back"), "reverseColor": [0.72, 0.12, 0.1, 1],
         "driveTextColor": ui.colour_of("amber"), "reverseTextColor": ui.colour_of("white"),
         "beeper": "Managers/Sound/Sensors", "reverseSound": "reverse",
         "wheelMarker": d % "DriveReadout/Wheels/Marker", "wheelTravel": 60,
         "wheelText": d % "DriveReadout/WheelAngle"},
        {"type": "FailMessageView", "failText": card % ("FailDialog", "Text"),
         "crashedText": card % ("CrashedDialog", "Text"), "ruleTexts": FAIL_RULES,
         "restartText": "Restart to try again.",
         "continueFromCheckpoint": "Watch a short video to go on from your last checkpoint.",
         "continueFromStart": "Watch a short video to go on from the start."},
        {"type": "HitCounterView", "countedOnly": [d % "Status/HitCaption", d % "Status/HitCount",
                                                   d % "Status/HitLimit"], "popup": d % "HitPopup"},
        {"type": "NightOnly", "objects": [d % (n + "Outline") for n, _, _, _ in NIGHT_OUTLINED] +
         [d % "MiniMap/NightShade"] +
         ["Vehicles/%s/Headlights" % v.name for v in VEHICLES]},
        {"type": "FirstLevelGuide", "panel": d % "GuidePanel", "hintText": d % "GuidePanel/Hint",
         "waitFor": d % "ObjectiveDialog", "hints": GUIDE_HINTS},
    ]


# ---- Scene ----------------------------------------------------------------------------------------------
def managers(levels):
    limits, pars = timing.table(timing.load(), VEHICLES[0].preset, len(levels))
    return {"name": "Managers", "children": [
        # Enabled first: on a win its bookkeeping (level, lock, cash) runs before the HUD's.
        {"name": "EndStatus", "components": [{"type": "Constants"}, {"type": "Game_EndStatus_Manager"}]},
        {"name": "Vehicles", "components": [{"type": "VehicleManager", "Vehicles": "Vehicles"}]},
        {"name": "VehicleControl", "components": [{"type": "Vehicle_UIController"}]},
        {"name": "Timer", "components": [{"type": "Timer", "comment": timing.SOURCE, "time": HUD + "/Timer/Text",
                                          "controls": HUD + "/VehicleControls",
                                          "levelsMin": [s // 60 for s in limits],
                                          "levelsSec": [s % 60 for s in limits],
                                          "parDay": pars["day"], "parNight": pars["night"]}]},
        {"name": "Record", "components": [{"type": "LevelRecord", "timer": "Managers/Timer"}]},
        # After the record: a win's new best time is known when the run is kept.
        {"name": "Ghost", "components": [
            {"type": "GhostRecorder"},
            {"type": "GhostCar", "Vehicles": "Vehicles", "opacity": 0.5,
             "toggleText": HUD + "/PauseDialog/Card/GhostToggle/Label"}]},
        {"name": "BirdsEye", "components": [{"type": "BirdsEyeView", "view": "Managers/BirdsEye/View"}],
         "children": [{"name": "View", "active": False,
                       "components": [{"type": "Camera", "fieldOfView": 50, "depth": 5}]}]},
        {"name": "Camera", "components": [{"type": "CameraControler"}]},
        {"name": "Mode", "components": [{"type": "ModeManager", "DayModeSkyBox": "sky_day",
                                         "NightModeSkyBox": "sky_night", "DaySkyColor": [0.62, 0.68, 0.78, 1],
                                         "NightSkyColor": [0.06, 0.07, 0.13, 1], "directionalLight": "Sun"}]},
        {"name": "Map", "components": [{"type": "MapManager", "miniMap": HUD + "/MiniMap"}]},
        {"name": "Sound", "components": [{"type": "SoundManager", "backGroundMusicSource": "Managers/Sound/Music",
                                          "generalMusicSource": "Managers/Sound/Effects", "clickSound": "click",
                                          "checkPointPick": "checkpoint", "GameCompleteSound": "complete"}],
         "children": [
             {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": True,
                                               "playOnAwake": True, "volume": 0.5}]},
             {"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": False}]},
             {"name": "Sensors", "components": [{"type": "AudioSource", "playOnAwake": False, "volume": 0.5}]},
         ]},
    ]}, limits


def effects():
    """The passing effects of a drive: skid marks and tyre smoke, the bay's glow while the car settles, and
    the celebration of a win in a level without a finish post."""
    return {"name": "DriveEffects", "components": [{"type": "DriveEffects"}, {"type": "BayGlow"},
                                                   {"type": "CelebrationBurst", "atWin": True}]}


def scene():
    levels = courses()
    mgr, limits = managers(levels)
    objects = [
        mgr,
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1.0, "shadows": 1}]},
        {"name": "ChaseCamera", "components": [{"type": "ChaseCamera", "distance": 7, "height": 2.8}],
         "children": [{"name": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60, "depth": 1}]}]},
        {"name": "Celebration", "tag": "particles", "children": [
            {"name": "Confetti", "active": False, "components": [{"type": "CelebrationBurst"}]}]},
        effects(),
        {"name": "Vehicles", "children": [vehicle(v) for v in VEHICLES]},
        level_root(levels),
        hud(),
    ]
    doc = {"comment": "Generated by tools/scenegen/scenegen.py; edit the generator, not this file.",
           "materials": MATERIALS, "templates": {**layout.templates(), **dressing.templates(levels)},
           "objects": objects}
    return doc, levels, limits
