/*
 * Builds two fixed scenes, a driving level by day or night and a menu, that put many of the
 * engine's drawable parts on screen at once. Small helpers create an object, place it and attach
 * its renderer or layout, and the two builders call them with literal positions, sizes and
 * colours. Materials are added to the scene and passed around as pointers. The objects carry the
 * tags, triggers and markers of a level, but no game logic is attached here.
 */
#include "support/SampleScenes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Light.h"
#include "engine/render/Marker.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiComponents.h"
#include "vehicle/MiniMap.h"

namespace sample_scenes {
namespace {

// Position and yaw are relative to the parent, or to the world when it is null. The size goes to
// the renderer and not into the object's scale, so children such as a gate under a checkpoint are
// not stretched by it.
engine::SceneObject& mesh(engine::Scene& s, engine::SceneObject* parent, const std::string& name,
                          const std::string& meshName, glm::vec3 position, glm::vec3 size,
                          const engine::Material* material, float yawDegrees = 0.0f) {
    engine::SceneObject& o = s.createObject(name, parent);
    o.setLocalPosition(position);
    o.setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.mesh = meshName;
    r.size = size;
    r.material = material;
    return o;
}

// Returns a pointer to the material held by the scene. Callers keep several of these while adding
// more, so addMaterial must not move the earlier ones.
const engine::Material* material(engine::Scene& s, const std::string& name, glm::vec4 color,
                                 const std::string& pattern = "", glm::vec4 emission = glm::vec4(0.0f)) {
    return &s.addMaterial({name, color, emission, pattern});
}

// Both anchors are the same point, so the size is absolute and does not grow with the parent. The
// pivot equals the anchor, so the position is the offset between matching points: anchor {1, 1}
// with {-20, -20} puts the top right corner 20 units inside the parent's.
engine::SceneObject& ui(engine::Scene& s, engine::SceneObject* parent, const std::string& name,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::SceneObject& o = s.createObject(name, parent);
    auto& r = o.addComponent<engine::RectLayout>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

// Both points are in the parent's frame. They must differ, and not lie straight above one another,
// or the direction and the up vector would not define a rotation.
void lookAt(engine::SceneObject& o, glm::vec3 from, glm::vec3 to) {
    o.setLocalPosition(from);
    o.setLocalRotation(engine::CameraView::lookRotation(to - from, {0.0f, 1.0f, 0.0f}));
}

}  // namespace

// Night changes only the sky, the ambient colour and the sun, so both variants show the same
// geometry. The player is created before the HUD because the mini map needs it as its target.
void buildLevel(engine::Engine& engine, engine::Scene& s, bool night) {
    auto* sky = material(s, "sky",
                         night ? glm::vec4(0.03f, 0.04f, 0.11f, 1.0f) : glm::vec4(0.42f, 0.64f, 0.93f, 1.0f));
    engine.renderSettings().skybox = sky;
    engine.renderSettings().ambientSkyColor =
        night ? glm::vec4(0.16f, 0.18f, 0.28f, 1.0f) : glm::vec4(0.55f, 0.58f, 0.63f, 1.0f);
    engine::SceneObject& sun = s.createObject("Directional Light");
    sun.setLocalRotation(engine::CameraView::lookRotation({-0.55f, -0.75f, -0.4f}, {0.0f, 1.0f, 0.0f}));
    auto& light = sun.addComponent<engine::Light>();
    light.intensity = night ? 0.5f : 1.0f;
    // Night halves the sun's intensity and also drops its shadows, so soft shadows appear in the
    // day variant alone.
    light.shadows = night ? engine::ShadowType::None : engine::ShadowType::Soft;

    auto* grass = material(s, "grass", {0.32f, 0.55f, 0.26f, 1.0f}, "grass");
    auto* road = material(s, "road", {0.27f, 0.28f, 0.3f, 1.0f}, "road");
    auto* lot = material(s, "lot", {0.33f, 0.34f, 0.36f, 1.0f});
    auto* bayLines = material(s, "bays", {0.33f, 0.34f, 0.36f, 1.0f}, "bay");
    auto* gate = material(s, "gate", {0.15f, 0.45f, 0.95f, 1.0f});
    auto* current = material(s, "current", {1.0f, 0.55f, 0.05f, 1.0f}, "", {0.2f, 0.1f, 0.0f, 0.0f});
    auto* cone = material(s, "cone", {1.0f, 0.42f, 0.05f, 1.0f});
    auto* barrier = material(s, "barrier", {0.85f, 0.1f, 0.08f, 1.0f}, "stripes");
    auto* arrow = material(s, "arrowpaint", {0.27f, 0.28f, 0.3f, 1.0f}, "arrow");
    const glm::vec4 carColors[] = {{0.9f, 0.9f, 0.92f, 1.0f},
                                   {0.1f, 0.3f, 0.75f, 1.0f},
                                   {0.15f, 0.15f, 0.17f, 1.0f},
                                   {0.95f, 0.8f, 0.15f, 1.0f},
                                   {0.2f, 0.55f, 0.3f, 1.0f}};

    mesh(s, nullptr, "Ground", "plane", {0.0f, 0.0f, 0.0f}, {240.0f, 1.0f, 240.0f}, grass);
    // The flat pieces overlap, so their tops are set at slightly different heights: with a
    // thickness of 0.12 the road ends at 0.01, the car park at 0.015 and the cross road at 0.02.
    // Equal heights would make the surfaces flicker through each other.
    mesh(s, nullptr, "Road", "box", {0.0f, -0.05f, 10.0f}, {9.0f, 0.12f, 120.0f}, road);
    mesh(s, nullptr, "Cross road", "box", {0.0f, -0.04f, 30.0f}, {9.0f, 0.12f, 90.0f}, road, 90.0f);
    mesh(s, nullptr, "Car park", "box", {17.0f, -0.045f, 12.0f}, {24.0f, 0.12f, 16.0f}, lot);
    mesh(s, nullptr, "Road arrow", "box", {0.0f, 0.02f, -2.0f}, {2.2f, 0.02f, 3.5f}, arrow);

    // The spacing equals the bay width of 2.6, so the seven bays touch, from x = 8 to x = 23.6.
    // Bay 3, at 8 + 3 * 2.6 = 15.8, gets no car and is the free one that the parking volumes below
    // are placed on.
    for (int i = 0; i < 7; ++i) {
        const float x = 8.0f + 2.6f * static_cast<float>(i);
        mesh(s, nullptr, "Bay " + std::to_string(i), "box", {x, 0.02f, 16.5f}, {2.6f, 0.02f, 5.0f}, bayLines);
        if (i != 3) {
            mesh(s, nullptr, "Parked car " + std::to_string(i), "car", {x, 0.72f, 16.6f}, {1.8f, 1.45f, 4.3f},
                 material(s, "parked" + std::to_string(i), carColors[i % 5]), 180.0f);
        }
    }
    engine::SceneObject& bay = s.createObject("Parking");
    // Must match the free bay's x of 15.8 and the row's z of 16.5; both are literals here, so
    // moving the row means changing this too.
    bay.setLocalPosition({15.8f, 0.0f, 16.5f});
    engine::SceneObject& enter = s.createObject("bay entry", &bay);
    enter.setTag("parkingenter");
    enter.setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& enterBox = enter.addComponent<engine::BoxCollider>();
    enterBox.isTrigger = true;
    enterBox.size = {2.6f, 2.0f, 5.2f};
    enter.addComponent<engine::Marker>().shape = "bayOutline";
    engine::SceneObject& marker = s.createObject("direction", &bay);
    marker.setTag("directions");
    // Relative to the bay, so it lies at z = 14.9 in the world, just inside the bay's near edge at
    // 14.
    marker.setLocalPosition({0.0f, 1.0f, -1.6f});
    auto& markerBox = marker.addComponent<engine::BoxCollider>();
    markerBox.isTrigger = true;
    markerBox.size = {2.4f, 2.0f, 1.2f};
    marker.addComponent<engine::Marker>().shape = "groundArrow";

    engine::SceneObject& checkpoints = s.createObject("checkpoints");
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& cp = s.createObject("Checkpoint " + std::to_string(i), &checkpoints);
        // Puts the two checkpoints on the road at z = 6 and z = 22.
        cp.setLocalPosition({0.0f, 0.0f, 6.0f + 16.0f * static_cast<float>(i)});
        auto& trigger = cp.addComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        // The object stands on the ground, so the box is raised by half its height of 4 to cover 0
        // to 4 and not reach below the road.
        trigger.center = {0.0f, 2.0f, 0.0f};
        trigger.size = {8.0f, 4.0f, 1.0f};
        if (i == 0) {
            cp.setTag("currentcheckpoint");
        }
        auto& floating = cp.addComponent<engine::Marker>();
        floating.shape = "floatingArrow";
        // Both checkpoints get the arrow, but it is tied to the tag that only the first one
        // carries. The gate's colour is chosen separately from the index, so tag and colour have
        // to be kept in step by hand.
        floating.whileTagged = "currentcheckpoint";
        floating.highlight = true;
        mesh(s, &cp, "gate", "gate", {0.0f, 2.25f, 0.0f}, {8.6f, 4.5f, 0.4f}, i == 0 ? current : gate);
    }
    for (int i = 0; i < 4; ++i) {
        auto& c = mesh(s, nullptr, "Cone " + std::to_string(i), "cone",
                       {-3.0f + 2.0f * static_cast<float>(i), 0.38f, 13.5f + static_cast<float>(i % 2)},
                       {0.5f, 0.75f, 0.5f}, cone);
        c.setTag("hurdle");
    }
    mesh(s, nullptr, "Barrier", "barrier", {-6.0f, 0.55f, 12.0f}, {3.0f, 1.1f, 0.3f}, barrier, 90.0f)
        .setTag("hurdle");
    mesh(s, nullptr, "Block", "box", {5.6f, 0.5f, 2.0f}, {1.0f, 1.0f, 1.0f},
         material(s, "block", {0.8f, 0.78f, 0.72f, 1.0f}, "hazard"))
        .setTag("hurdle");

    engine::SceneObject& player =
        mesh(s, nullptr, "Player car", "car", {0.0f, 0.72f, -6.0f}, {1.8f, 1.45f, 4.2f},
             material(s, "player", {0.85f, 0.08f, 0.08f, 1.0f}), 0.0f);
    player.setTag("Player");
    engine::SceneObject& cam = s.createObject("Main Camera");
    // Places the camera behind, above and slightly to the left of the player car at z = -6,
    // looking along the road past it.
    lookAt(cam, {-2.5f, 4.2f, -15.0f}, {1.0f, 0.8f, 4.0f});
    cam.addComponent<engine::Camera>().fieldOfView = 55.0f;

    engine::SceneObject& canvasObject = s.createObject("HUD");
    canvasObject.addComponent<engine::Canvas>();
    auto& map = ui(s, &canvasObject, "MiniMap", {1.0f, 1.0f}, {-20.0f, -20.0f}, {260.0f, 260.0f});
    map.addComponent<vehicle::MiniMap>().setTarget(&player);
    auto& timer = ui(s, &canvasObject, "Timer", {0.0f, 1.0f}, {20.0f, -20.0f}, {260.0f, 70.0f});
    timer.addComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
    timer.getComponent<engine::Image>()->sprite = "rounded";
    auto& timerText = ui(s, &timer, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 60.0f});
    auto& t = timerText.addComponent<engine::Text>();
    t.text = "01 : 30";
    t.fontSize = 44.0f;
    t.bold = true;
}

// Lays out one panel whose widgets are frozen in different states, such as pressed, disabled and
// partly filled, so a single picture covers them.
void buildMenu(engine::Engine& engine, engine::Scene& s) {
    engine.renderSettings().skybox = material(s, "sky", {0.2f, 0.3f, 0.45f, 1.0f});
    engine::SceneObject& canvasObject = s.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>();
    auto& panel = ui(s, &canvasObject, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 560.0f});
    auto& panelImage = panel.addComponent<engine::Image>();
    panelImage.color = {0.1f, 0.12f, 0.16f, 0.92f};
    panelImage.sprite = "rounded";
    auto& title = ui(s, &panel, "Title", {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 80.0f});
    auto& titleText = title.addComponent<engine::Text>();
    titleText.text = "Select Level";
    titleText.fontSize = 56.0f;
    titleText.bold = true;
    titleText.color = {1.0f, 0.85f, 0.2f, 1.0f};
    const char* labels[] = {"Play", "Garage", "Locked"};
    for (int i = 0; i < 3; ++i) {
        // Centres at -280, 0 and 280 with a width of 240 leave gaps of 40. The middle button is
        // held pressed and the last is not interactable, which gives one button for each look.
        auto& b = ui(s, &panel, labels[i], {0.5f, 0.5f}, {-280.0f + 280.0f * static_cast<float>(i), 60.0f},
                     {240.0f, 90.0f});
        auto& image = b.addComponent<engine::Image>();
        image.color = {0.2f, 0.62f, 0.3f, 1.0f};
        image.sprite = "rounded";
        auto& button = b.addComponent<engine::Button>();
        button.setPressed(i == 1);
        button.interactable = i != 2;
        auto& label = ui(s, &b, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 90.0f});
        auto& text = label.addComponent<engine::Text>();
        text.text = labels[i];
        text.fontSize = 36.0f;
    }
    auto& slider = ui(s, &panel, "Tilt", {0.5f, 0.5f}, {0.0f, -70.0f}, {600.0f, 50.0f});
    auto& sl = slider.addComponent<engine::Slider>();
    sl.value = 0.65f;
    const char* sprites[] = {"wheel", "circle", "arrowleft", "arrowright", "pause", "pedal"};
    for (int i = 0; i < 6; ++i) {
        // Six sprites, 140 apart, run from -350 to 350 and so are centred on the panel. They are
        // anchored to its bottom edge, 40 above it.
        auto& o = ui(s, &panel, sprites[i], {0.5f, 0.0f}, {-350.0f + 140.0f * static_cast<float>(i), 40.0f},
                     {100.0f, 100.0f});
        auto& image = o.addComponent<engine::Image>();
        image.sprite = sprites[i];
        image.color = {0.92f, 0.92f, 0.95f, 1.0f};
        // Only the circle is partly filled, and radially, so this way of filling is shown beside
        // sprites drawn whole.
        if (i == 1) {
            image.fillAmount = 0.7f;
            image.fillMethod = "radial";
        }
    }
    auto& bar = ui(s, &panel, "Parking bar", {0.5f, 0.5f}, {0.0f, -140.0f}, {500.0f, 28.0f});
    bar.addComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    // Has the full size of the bar; the fill amount of 0.4, not a narrower rectangle, makes it
    // look partly full.
    auto& fill = ui(s, &bar, "Fill", {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 28.0f});
    auto& fillImage = fill.addComponent<engine::Image>();
    fillImage.color = {0.2f, 0.85f, 0.3f, 1.0f};
    fillImage.fillAmount = 0.4f;
    auto& note = ui(s, &canvasObject, "Note", {0.0f, 0.0f}, {16.0f, 10.0f}, {700.0f, 40.0f});
    auto& noteText = note.addComponent<engine::Text>();
    // The escapes are the UTF-8 bytes of a bullet and an en dash, so the text does not depend on
    // the source file's encoding and includes characters outside ASCII. The space after each one
    // also ends the hex escape, which would otherwise swallow a following hex digit.
    noteText.text = "Cash: 2500  \xE2\x80\xA2  Level 3 \xE2\x80\x93 Night";
    noteText.fontSize = 26.0f;
    noteText.alignment = "left";
}

}  // namespace sample_scenes
