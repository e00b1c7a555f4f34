"""The menu scene (build index 1): header, mode choice, garage, level choice, settings, exit dialog,
loading panel and splash cover, with every button bound to the menu's handlers."""

import consent
import level_scene
import ui
from vehicles import VEHICLES

B = ui.binding
CANVAS = "MenuCanvas"
CTRL = "Managers/MenuControllers"
MGR = "Managers/MenuManager"
SETTINGS = "Managers/Settings"
PRIVACY = "Managers/Privacy"
LEVELS = 15

# The showroom's surfaces: walls and a garage door around the turntable, studio light strips and the pool
# of light they throw on the floor.
SHOWROOM_MATERIALS = [
    {"name": "showroom_wall", "color": [0.30, 0.32, 0.36, 1]},
    {"name": "showroom_trim", "color": [0.14, 0.15, 0.18, 1]},
    {"name": "showroom_door", "color": [0.40, 0.42, 0.46, 1], "pattern": "stripes"},
    {"name": "studio_light", "color": [1.0, 0.98, 0.92, 1], "emission": [1.3, 1.25, 1.1, 0]},
    {"name": "studio_pool", "color": [0.36, 0.37, 0.40, 1], "emission": [0.05, 0.05, 0.05, 0]},
    {"name": "stage_rim", "color": [0.55, 0.85, 1.0, 1], "emission": [0.45, 0.8, 1.0, 0]},
]


MATERIALS = [{"name": "car_silver", "color": [0.7, 0.72, 0.75, 1]},
             {"name": "floor", "color": [0.26, 0.27, 0.30, 1]},
             {"name": "stage", "color": [0.32, 0.33, 0.36, 1]},
             {"name": "backdrop", "color": [0.10, 0.12, 0.18, 1]}] + SHOWROOM_MATERIALS + \
            [{"name": "vehicle_%s" % v.name.lower(), "color": list(v.colour)} for v in VEHICLES]


def ctrl(op, arg=None):
    return B(CTRL, "Menu_UI_Controllers", op, arg)


def cash(name, anchor="top-right", pos=(-24, -24)):
    return ui.obj(name, [ui.rect(anchor, pos, (300, 60)), ui.image("panel", raycast=False)],
                  [ui.label("Text", "$   :   0", size=(290, 56), font=32, colour="amber", bold=True)])


def corner_buttons(panel):
    return [ui.button("SettingsButton", "SETTINGS", ctrl("SettingBtn", True), "top-left", (24, -24), (200, 64),
                      "grey", font=24)]


def watch_video(pos):
    return ui.button("WatchVideoButton", "+500  WATCH VIDEO", ctrl("WatchVideoNow"), "top-right", pos, (300, 64),
                     "green", font=24, active=False)


def header():
    return ui.panel("HeaderPanel", [
        ui.label("Title", "CURBSIDE", "top", (0, -90), (620, 140), 112, bold=True),
        ui.label("Tagline", "fifteen car parks, day and night", "top", (0, -236), (620, 50), 32, [1, 1, 1, 0.8]),
        ui.button("TapToPlayButton", "TAP TO PLAY", ctrl("TapToPlay"), "bottom", (0, 24), (380, 100), "green",
                  font=40),
        ui.button("ExitButton", "EXIT", ctrl("ExitBtn", True), "bottom-left", (24, 24), (160, 64), "grey", font=24),
        ui.button("PrivacyButton", "PRIVACY", ctrl("PrivacyPolicy"), "bottom-right", (-24, 24), (180, 64), "grey",
                  font=24),
        cash("Cash"),
        watch_video((-24, -96)),
    ] + corner_buttons("Header"), colour=None, animator=ui.zoom_animator())


def mode_panel():
    return ui.panel("ModePanel", [
        ui.label("Title", "CHOOSE A MODE", "top", (0, -112), (900, 80), 56, bold=True),
        ui.button("DayButton", "DAY", ctrl("ModePanelButtonsCall", 1), "center", (-200, 40), (340, 200), "amber",
                  font=48, children=[ui.label("Hint", "hurdles never count", "bottom", (0, 14), (320, 40), 22,
                                              ui.text_on("amber"))]),
        ui.button("NightButton", "NIGHT", ctrl("ModePanelButtonsCall", 2), "center", (200, 40), (340, 200),
                  [0.18, 0.2, 0.45, 1], font=48,
                  children=[ui.label("Hint", "three hurdle hits fail", "bottom", (0, 14), (320, 40), 22)]),
        ui.button("FeedbackButton", "FEEDBACK", ctrl("ModePanelButtonsCall", 3), "center", (-200, -150),
                  (240, 64), "grey", font=24),
        ui.button("MoreAppsButton", "MORE GAMES", ctrl("ModePanelButtonsCall", 4), "center", (200, -150),
                  (240, 64), "grey", font=24),
        ui.button("BackButton", "BACK", ctrl("ModePanelBackBtn"), "bottom-left", (24, 24), (160, 64), "grey",
                  font=24),
        cash("Cash"),
    ] + corner_buttons("Mode"), colour=None, active=False, animator=ui.zoom_animator())


def garage_panel():
    bars = ui.obj("PropertyBars", [ui.rect("left", (40, -40), (340, 200))], [
        ui.obj(n, [ui.rect("top-right", (-14, -16 - 64 * i), (190, 26)), ui.image(c, None, False, 0.0, "horizontal")])
        for i, (n, c) in enumerate((("Speed", "green"), ("Handling", "button"), ("Brake", "red")))])
    bar_labels = ui.obj("PropertyLabels", [ui.rect("left", (40, -40), (340, 200)),
                                           ui.image("panel", raycast=False)], [
        ui.label(n, n.upper(), "top-left", (12, -8 - 64 * i), (110, 40), 22, align="left", bold=True)
        for i, n in enumerate(("Speed", "Handling", "Brake"))])
    return ui.panel("GaragePanel", [
        ui.label("Title", "GARAGE", "top-left", (40, -110), (400, 70), 52, align="left", bold=True),
        bar_labels,
        bars,
        ui.button("PrevButton", "", ctrl("GaragePanelButtonsCall", 2), "left", (400, 40), (110, 110), "button",
                  sprite="arrowleft"),
        ui.button("NextButton", "", ctrl("GaragePanelButtonsCall", 1), "right", (-40, 40), (110, 110), "button",
                  sprite="arrowright"),
        ui.obj("VehicleLock", [ui.rect("center", (120, 40), (260, 170)), ui.image("lock", raycast=False)],
               [ui.label("Text", "LOCKED", "top", (0, -16), (240, 60), 34, bold=True),
                ui.label("Price", "$ 0", "bottom", (0, 20), (240, 56), 36, "amber", bold=True)], active=False),
        ui.button("BuyButton", "BUY", ctrl("BuyBtn"), "bottom", (120, 40), (220, 80), "amber", active=False,
                  children=[ui.label("Hint", "", "bottom", (0, -34), (320, 30), 22, "amber", bold=True)]),
        ui.button("PlayButton", "PLAY", ctrl("GaragePanelButtonsCall", 3), "bottom-right", (-24, 24), (220, 80),
                  "green"),
        ui.button("BackButton", "BACK", ctrl("GaragePanelButtonsCall", 4), "bottom-left", (24, 24), (160, 64),
                  "grey", font=24),
        cash("Cash"),
        watch_video((-24, -96)),
    ] + corner_buttons("Garage"), colour=None, active=False, animator=ui.zoom_animator())


TILE = (150, 130)
STAR_UNLIT = [1, 1, 1, 0.18]


def tile_record(i):
    """A level tile: its number, the best stars of the chosen mode and the best time."""
    return [ui.label("Number", str(i + 1), "top", (0, -2), (140, 58), 44, bold=True),
            ui.obj("Stars", [ui.rect("center", (0, -14), (120, 34))], [
                ui.obj("Star%d" % (s + 1), [ui.rect("center", ((s - 1) * 36, 0), (32, 32)),
                                            ui.image(STAR_UNLIT, "star", False)]) for s in range(3)]),
            ui.label("Best", "", "bottom", (0, 4), (140, 28), 20, [1, 1, 1, 0.85])]


def padlock(i):
    """A padlock drawn over a locked tile: a shackle ring above a body, and the level's number."""
    return [ui.obj("Shackle", [ui.rect("center", (0, 14), (44, 52)), ui.image([0.8, 0.82, 0.86, 1], "ring", False)]),
            ui.obj("Body", [ui.rect("center", (0, -10), (60, 44)), ui.image([0.8, 0.82, 0.86, 1], "rounded", False)]),
            ui.label("Number", str(i + 1), "bottom-left", (8, 4), (40, 30), 22, [1, 1, 1, 0.6], "left", True)]


DAILY_TILE = (320, 80)


def daily_tile():
    """The DAILY tile below the grid: plays the day's level at once; its date and the day's record."""
    return ui.button("DailyTile", "", ctrl("PlayDaily"), "bottom", (0, 24), DAILY_TILE, "button", children=[
        ui.label("Title", "DAILY", "left", (14, 12), (150, 44), 36, "white", "left", True),
        ui.label("Date", "", "left", (14, -22), (150, 26), 20, [1, 1, 1, 0.85], "left"),
        ui.obj("Stars", [ui.rect("right", (-14, 12), (110, 32))], [
            ui.obj("Star%d" % (s + 1), [ui.rect("center", ((s - 1) * 36, 0), (30, 30)),
                                        ui.image(STAR_UNLIT, "star", False)]) for s in range(3)]),
        ui.label("Best", "", "right", (-14, -22), (110, 26), 20, [1, 1, 1, 0.85], "center")])


def levels_panel():
    def cell(i):
        col, row = i % 5, i // 5
        return (-360 + 180 * col, 140 - 140 * row)

    buttons = [ui.button("Level%d" % (i + 1), "", ctrl("SelectLevel", i + 1), "center", cell(i), TILE, "button",
                         children=tile_record(i)) for i in range(LEVELS)]
    locks = [ui.obj("Lock%d" % (i + 1), [ui.rect("center", cell(i), TILE), ui.image("lock")], padlock(i))
             for i in range(LEVELS)]
    return ui.panel("LevelsPanel", [
        # The level tiles view names the mode the grid shows.
        ui.label("Title", "CHOOSE A LEVEL", "top", (0, -104), (800, 70), 52, bold=True),
        ui.obj("LevelButtons", [ui.rect("center", (0, -40), (900, 410))], buttons),
        # Drawn after the buttons: a shown lock covers its level's button.
        ui.obj("LevelLocks", [ui.rect("center", (0, -40), (900, 410))], locks),
        daily_tile(),
        ui.button("PlayButton", "PLAY", ctrl("Play"), "bottom-right", (-24, 24), (220, 80), "green"),
        ui.button("BackButton", "BACK", ctrl("LevelPanelBackButtonCall"), "bottom-left", (24, 24), (160, 64), "grey",
                  font=24),
        cash("Cash"),
    ] + corner_buttons("Levels"), colour=None, active=False, animator=ui.zoom_animator())


def settings_panel():
    gs = lambda op, arg=None: B(SETTINGS, "GameSettings", op, arg)  # noqa: E731
    # Two columns of five rows, each row a caption, a value and its control, row_pitch apart; the card sits
    # below the menu's top banner strip (100 of the 720 reference units) with CLOSE in the right column's last
    # slot.
    row_pitch, height, per_column = 100, ui.MIN_TOUCH, 5
    lefts = (-600, 30)  # each column's left edge; a column is 570 wide

    def at(i, offset):
        return lefts[i // per_column] + offset, 160 - row_pitch * (i % per_column)

    def caption(i, text):
        return ui.label(text.replace(" ", "") + "Caption", text, "center", at(i, 80), (160, height), 28, align="left")

    def value(i, name, text, offset=295, width=250):
        return ui.label(name, text, "center", at(i, offset), (width, height), 30, "amber", bold=True)

    def change_row(i, text, value_name, text_value, button_name, on_click):
        return [caption(i, text), value(i, value_name, text_value),
                ui.button(button_name, "CHANGE", on_click, "center", at(i, 500), (140, height), font=22)]

    rows = change_row(0, "Gearbox", "TransmissionValue", "Automatic", "TransmissionButton", gs("SetTransmisionNext"))
    rows += [caption(1, "Steering"), value(1, "SteeringValue", "Buttons", 370, 224),
             ui.button("SteeringPrev", "", gs("SetSteering", False), "center", at(1, 212), (height, height),
                       sprite="arrowleft"),
             ui.button("SteeringNext", "", gs("SetSteering", True), "center", at(1, 528), (height, height),
                       sprite="arrowright")]
    # The slider draws its own track and knob from its value; its whole height takes the finger.
    rows += [caption(2, "Tilt"),
             ui.obj("TiltSlider", [ui.rect("center", at(2, 295), (250, height)), ui.image("bar_back"),
                                   {"type": "Slider", "minValue": 0.1, "maxValue": 1.0, "value": 0.5,
                                    "onValueChanged": {**gs("TiltSensitivity"), "sender": True}}]),
             # Takes the way the phone rests now as straight ahead for tilt steering.
             ui.button("TiltCentreButton", "SET CENTRE", B(SETTINGS, "TiltCentre", "SetTiltCentre"), "center",
                       at(2, 500), (140, height), font=20)]
    rows += change_row(3, "Speed unit", "MetricsValue", "KMH", "MetricsButton", gs("SetMetricsNext"))
    # Low: no shadows and no passing effects, for weak phones.
    rows += change_row(4, "Graphics", "GraphicsValue", "High", "GraphicsButton", gs("SetGraphicsNext"))
    rows += change_row(5, "Music", "MusicValue", "ON", "MusicButton", gs("SetMusicNext"))
    rows += change_row(6, "Sound", "SoundValue", "ON", "SoundButton", gs("SetSoundNext"))
    rows += change_row(7, "Privacy", "PrivacyValue", "Not asked", "ConsentButton",
                       B(PRIVACY, "PrivacySettings", "OpenConsent"))
    card = ui.panel("Card", [ui.label("Title", "SETTINGS", "top", (0, -14), (600, 56), 42, bold=True)] + rows + [
        ui.button("CloseButton", "CLOSE", ctrl("SettingBtn", False), "center", at(9, 285), (240, height), "grey"),
    ], "center", (0, -50), (1220, 590))
    return ui.panel("SettingPanel", [card], colour="dim", sprite=None, active=False, animator=ui.zoom_animator())


def consent_dialog():
    """The consent dialog again, over the settings panel: the answer goes to every ad network at once."""
    answer = lambda agree: B(PRIVACY, "PrivacySettings", "SetConsent", agree)  # noqa: E731
    return consent.dialog(answer(True), answer(False), ctrl("PrivacyPolicy"))


def exit_panel():
    card = ui.panel("Card", [
        ui.label("Title", "LEAVE CURBSIDE?", "top", (0, -30), (600, 70), 46, bold=True),
        ui.button("YesButton", "YES", ctrl("ExitBtnYes"), "bottom", (-140, 30), (220, 80), "red"),
        ui.button("NoButton", "NO", ctrl("ExitBtn", False), "bottom", (140, 30), (220, 80), "grey"),
    ], "center", (0, 0), (640, 300))
    # Rests visible: the back key shows it by activation alone.
    return ui.panel("ExitPanel", [card], colour="dim", sprite=None, active=False,
                    animator=ui.zoom_animator(entry="zoomin"))


def loading_panel():
    return ui.panel("LoadingPanel", [ui.label("Text", "LOADING...", "center", (0, 0), (600, 90), 56, bold=True)],
                    colour=[0.06, 0.07, 0.1, 1], sprite=None, active=False, animator=ui.zoom_animator(entry=""))


def splash_cover():
    """Covers the menu while it comes up, then fades and hides itself (the animation's end calls
    DisableSplash)."""
    return ui.obj("SplashCover", [
        ui.fill_rect(), ui.image([0.08, 0.1, 0.16, 1], None),
        {"type": "OneShotAnimation", "kind": "fade", "seconds": 1.5, "playOnEnable": True,
         "onFinished": B(MGR, "Menu_UI_Manager", "DisableSplash")}], [
        ui.label("Title", "CURBSIDE", "center", (0, 60), (900, 140), 110, bold=True),
    ])


def title_cars():
    """The title screen's car: one model per garage vehicle on the turntable, the chosen one shown while
    the title shows, turning slowly."""
    cars = [{"name": v.name, "active": False, "position": [0, round(v.height / 2, 3), 0],
             "components": [{"type": "MeshRenderer", "mesh": level_scene.body_mesh(v),
                             "size": [v.width, v.height, v.length], "material": "vehicle_%s" % v.name.lower()}],
             "children": level_scene.wheels(v, steer=15)}
            for v in VEHICLES]
    return {"name": "TitleCars", "position": [0, 0.1, 0], "rotation": [0, 120, 0],
            "components": [{"type": "TitleCar", "cars": "GarageStage/TitleCars"}], "children": cars}


def showroom():
    """The garage's showroom around the turntable: a floor with a pool of studio light, a lit rim under the
    turntable, and walls with a garage door and studio light strips behind."""
    def part(name, mesh, pos, size, material, rot=None):
        o = {"name": name, "position": list(pos),
             "components": [{"type": "MeshRenderer", "mesh": mesh, "size": list(size), "material": material}]}
        if rot:
            o["rotation"] = list(rot)
        return o

    return [
        part("Floor", "plane", (0, 0, 0), (60, 1, 60), "floor"),
        part("LightPool", "cylinder", (0, 0.015, 0), (12, 0.01, 12), "studio_pool"),
        part("StageRim", "cylinder", (0, 0.01, 0), (7.5, 0.04, 7.5), "stage_rim"),
        part("BackWall", "box", (0, 4, 10), (34, 8, 0.4), "showroom_wall"),
        part("GarageDoor", "box", (9.5, 2.4, 9.75), (5, 4.8, 0.2), "showroom_door"),
        part("DoorFrame", "box", (9.5, 4.95, 9.7), (5.6, 0.3, 0.3), "showroom_trim"),
        part("Skirting", "box", (0, 0.15, 9.75), (34, 0.3, 0.2), "showroom_trim"),
        part("LeftWall", "box", (-13, 4, 2), (0.4, 8, 24), "showroom_wall", (0, -20, 0)),
        part("RightWall", "box", (13, 4, 2), (0.4, 8, 24), "showroom_wall", (0, 20, 0)),
    ] + [part("WallStrip%d" % i, "box", (x, 6.6, 9.75), (4.0, 0.16, 0.1), "studio_light")
         for i, x in enumerate((-8, 0, 8))]


def stage():
    cars = []
    for v in VEHICLES:
        # The body mesh is centred on its object: raised by half its height it stands on the turntable.
        cars.append({"name": v.name, "active": False, "position": [0, round(v.height / 2, 3), 0], "rotation": [0, 150, 0],
                     "components": [{"type": "MeshRenderer", "mesh": level_scene.body_mesh(v),
                                     "size": [v.width, v.height, v.length],
                                     "material": "vehicle_%s" % v.name.lower()}],
                     # Front wheels turned, to show they steer.
                     "children": level_scene.wheels(v, steer=22) + [ui.canvas("NameTag", [ui.label("Name", v.title, "top", (120, -130), (600, 60), 44,
                                                                 bold=True)], sort=1)]})
    return {"name": "GarageStage", "children": [
        {"name": "Camera", "position": [-1.2, 2.2, -7.5], "rotation": [12, 8, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "depth": 1}]},
        {"name": "Sun", "rotation": [45, 30, 0], "components": [{"type": "Light", "intensity": 1.0, "shadows": 1}]},
        *showroom(),
        {"name": "Turntable", "position": [0, 0, 0],
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "size": [7, 0.1, 7], "material": "stage"}]},
        {"name": "Vehicles", "position": [0, 0.1, 0], "children": cars},
        title_cars(),
    ]}


def managers():
    c = CANVAS
    scores = [c + "/%s/Cash/Text" % p for p in ("HeaderPanel", "ModePanel", "GaragePanel", "LevelsPanel")]
    videos = [c + "/%s/WatchVideoButton" % p for p in ("HeaderPanel", "GaragePanel")]
    card = c + "/SettingPanel/Card/"
    return {"name": "Managers", "children": [
        {"name": "MenuManager", "components": [{
            "type": "Menu_UI_Manager", "headerPanel": c + "/HeaderPanel", "SettingPanel": c + "/SettingPanel",
            "exitPanel": c + "/ExitPanel", "ModePanel": c + "/ModePanel", "GaragePanel": c + "/GaragePanel",
            "LevelsPanel": c + "/LevelsPanel", "LoadingPanel": c + "/LoadingPanel", "splash": c + "/SplashCover",
            "scoreText": scores, "WatchVideoBtn": videos}]},
        {"name": "MenuControllers", "components": [{
            "type": "Menu_UI_Controllers", "levelsLock": c + "/LevelsPanel/LevelLocks",
            "Vehicles": "GarageStage/Vehicles", "vehiclePropertiesUi": c + "/GaragePanel/PropertyBars",
            "vehicleLock": c + "/GaragePanel/VehicleLock", "Buybtn": c + "/GaragePanel/BuyButton",
            "vehicleprice": c + "/GaragePanel/VehicleLock/Price", "vehicleprices": [v.price for v in VEHICLES],
            "vehicleProperties": [dict(zip(("speed", "handling", "BRAKE"), v.bars()))
                                  for v in VEHICLES]}]},
        {"name": "LevelTiles", "components": [{
            "type": "LevelTilesView",
            "stars": [c + "/LevelsPanel/LevelButtons/Level%d/Stars/Star%d" % (i + 1, s + 1)
                      for i in range(LEVELS) for s in range(3)],
            "bestTimes": [c + "/LevelsPanel/LevelButtons/Level%d/Best" % (i + 1) for i in range(LEVELS)],
            "modeTitle": c + "/LevelsPanel/Title", "modeTitles": ["DAY LEVELS", "NIGHT LEVELS"],
            "litColor": ui.colour_of("amber"), "unlitColor": STAR_UNLIT,
            "dailyStars": [c + "/LevelsPanel/DailyTile/Stars/Star%d" % (s + 1) for s in range(3)],
            "dailyBest": c + "/LevelsPanel/DailyTile/Best", "dailyDate": c + "/LevelsPanel/DailyTile/Date",
            "dailyNone": "NOT TODAY"}]},
        {"name": "GarageHints", "components": [{
            "type": "GarageHints", "prices": [v.price for v in VEHICLES],
            "buyImage": c + "/GaragePanel/BuyButton", "buyHint": c + "/GaragePanel/BuyButton/Hint",
            "playImage": c + "/GaragePanel/PlayButton", "playLabel": c + "/GaragePanel/PlayButton/Label",
            "disabledColor": ui.colour_of("grey"), "cashTexts": scores}]},
        # Starts with the scene (not with its panel), so a new player hears music and effects at once.
        {"name": "Settings", "components": [{
            "type": "GameSettings", "TransmissionText": card + "TransmissionValue",
            "SteerControlText": card + "SteeringValue", "steerText": ["Wheel", "Buttons", "Tilt"],
            "MetricsText": card + "MetricsValue", "Music": card + "MusicValue", "Sound": card + "SoundValue",
            "GraphicsText": card + "GraphicsValue", "tiltSlider": card + "TiltSlider", "checksound": "Managers/Sound"},
            {"type": "TiltCentre", "label": card + "TiltCentreButton/Label"}]},
        {"name": "Privacy", "components": [{"type": "PrivacySettings", "consentText": card + "PrivacyValue",
                                            "consentDialog": c + "/ConsentDialog"}]},
        {"name": "Sound", "components": [{"type": "SoundManager", "backGroundMusicSource": "Managers/Sound/Music",
                                          "generalMusicSource": "Managers/Sound/Effects", "clickSound": "click",
                                          "checkPointPick": "checkpoint", "GameCompleteSound": "complete"}],
         "children": [
             {"name": "Music", "components": [{"type": "AudioSource", "clip": "menumusic", "loop": True,
                                               "playOnAwake": True, "volume": 0.5}]},
             {"name": "Effects", "components": [{"type": "AudioSource"}]},
         ]},
    ]}


def scene():
    canvas = ui.canvas(CANVAS, [header(), mode_panel(), garage_panel(), levels_panel(), settings_panel(),
                                consent_dialog(), exit_panel(), loading_panel(), splash_cover()])
    return {"comment": "Generated by tools/scenegen/scenegen.py; edit the generator, not this file.",
            "materials": MATERIALS, "objects": [stage(), managers(), canvas]}
