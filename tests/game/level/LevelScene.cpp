/*
 * Builds a small level scene in code, so that tests can run the level components without a scene
 * file. The constructor runs the build steps in an order that later steps depend on: the vehicles
 * need the levels, the material and the vehicle manager, and the flow step needs the vehicles.
 * Pointers to the main objects stay in members for the tests to use. The lookups at the end go by
 * child order or by name, so they break if a build step reorders or renames what it creates.
 */
#include "LevelScene.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Constants.h"
#include "game/level/CameraControler.h"
#include "game/level/CheckPointsScript.h"
#include "game/level/Game_EndStatus_Manager.h"
#include "game/level/LevelManager.h"
#include "game/level/ParkingDetectionScript.h"
#include "game/level/Timer.h"
#include "game/level/VehicleManager.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"

namespace game::testing {
namespace {

// The order counts: layout() reaches a group by child index, so Day must stay 0 and Night 1.
const char* const kGroups[] = {"Day", "Night"};
// Used both as object name and as tag, which is what lets tagged() find these by path.
const char* const kSurroundings[] = {"check1", "check2", "check3", "slowmotion", "finalcheck",
                                     "over",   "hurdle", "road",   "wall"};

engine::SceneObject& createTagged(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                  const std::string& tag) {
    engine::SceneObject& o = scene.createObject(name, parent);
    o.setTag(tag);
    return o;
}

}  // namespace

LevelScene::LevelScene(engine::Scene& s, const LevelSceneOptions& options) : scene(s) {
    // Set before the build steps because buildVehicles hands this pointer to each car's
    // ParkingDetectionScript.
    currentMaterial = &scene.addMaterial(engine::Material{"current", {1, 1, 0, 1}, {}, ""});
    scene.createObject("Constants").addComponent<Constants>();
    // Start order follows creation order, so swapping these two calls tests both orders. Either
    // way the levels and the manager exist before buildVehicles needs them.
    if (options.vehicleManagerFirst) {
        buildManagers(options);
        buildLevels(options.checkpoints);
    } else {
        buildLevels(options.checkpoints);
        buildManagers(options);
    }
    buildVehicles();
    buildSurroundings();
    buildFlow(options);
}

void LevelScene::buildLevels(int checkpoints) {
    levels = &scene.createObject("Levels");
    levels->addComponent<LevelManager>();
    for (int g = 0; g < 2; ++g) {
        engine::SceneObject& group = scene.createObject(kGroups[g], levels);
        // Groups and layouts begin inactive, so a layout found live after the first frame was
        // switched on by the code under test.
        group.setActive(false);
        for (int l = 0; l < 2; ++l) {
            engine::SceneObject& layout = scene.createObject("Level" + std::to_string(l + 1), &group);
            layout.setActive(false);
            engine::SceneObject& marker = scene.createObject("vehiclepos", &layout);
            // Position and yaw differ for each layout, so a car placed on the wrong marker is
            // noticed: group 1, level 1 gives x 100, z 10 and 35 degrees, while group 0, level 1
            // gives x 100, z 0 and 30 degrees.
            marker.setLocalPosition({100.0f * static_cast<float>(l), 0.0f, 10.0f * static_cast<float>(g)});
            marker.setLocalEulerAngles(
                {0.0f, 30.0f * static_cast<float>(l) + 5.0f * static_cast<float>(g), 0.0f});
            engine::SceneObject& sequence = scene.createObject("checkpoints", &layout);
            for (int c = 0; c < checkpoints; ++c) {
                engine::SceneObject& checkpoint = scene.createObject("CP" + std::to_string(c + 1), &sequence);
                scene.createObject("gate", &checkpoint).addComponent<engine::MeshRenderer>();
            }
            engine::SceneObject& bay = scene.createObject("Parking", &layout);
            bay.setActive(false);
            createTagged(scene, &bay, "Entry", "parkingenter");
            createTagged(scene, &bay, "Marker", "directions");
            // Names count from 1 (Spot1 to Spot10), while spot() takes 0 to 9 and adds one.
            for (int i = 0; i < 10; ++i) {
                createTagged(scene, &bay, "Spot" + std::to_string(i + 1), "parking");
            }
        }
    }
}

void LevelScene::buildManagers(const LevelSceneOptions&) {
    scene.createObject("VehicleManager").addComponent<VehicleManager>();
}

void LevelScene::buildVehicles() {
    vehicles = &scene.createObject("Vehicles");
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& car = scene.createObject("Car" + std::to_string(i), vehicles);
        car.setActive(false);
        car.addComponent<vehicle::VehicleController>();
        car.addComponent<engine::Rigidbody>();
        auto& detection = car.addComponent<ParkingDetectionScript>();
        detection.levelManager = levels;
        detection.currentMaterial = currentMaterial;
        car.addComponent<CheckPointsScript>();
        scene.createObject("drivercam", &car).setActive(false);
        scene.createObject("All Audio Sources", &car);
    }
    // Filled in here, not in buildManagers, because the cars are created after the manager. The
    // manager must already exist, since the result of find is dereferenced unchecked.
    scene.find("VehicleManager")->getComponent<VehicleManager>()->Vehicles = vehicles;
}

void LevelScene::buildSurroundings() {
    engine::SceneObject& course = scene.createObject("Course");
    for (const char* tag : kSurroundings) {
        createTagged(scene, &course, tag, tag);
    }
    // More cones: each knock of another one is another hit.
    for (const char* name : {"hurdle2", "hurdle3", "hurdle4"}) {
        // Same tag but separate names, so cone(1) reaches hurdle2 as a solid of its own.
        createTagged(scene, &course, name, "hurdle");
    }
    engine::SceneObject& effects = createTagged(scene, nullptr, "Effects", "particles");
    confetti = &scene.createObject("Confetti", &effects);
    confetti->setActive(false);
    completionView = &createTagged(scene, nullptr, "CompletionView", "levelcompcam");
    chaseRig = &scene.createObject("ChaseRig");
    chaseRig->addComponent<vehicle::ChaseCamera>();
    scene.createObject("Camera", chaseRig);
    scene.createObject("CameraControler").addComponent<CameraControler>();
}

void LevelScene::buildFlow(const LevelSceneOptions& options) {
    engine::SceneObject& hud = scene.createObject("HUD");
    timeText = &scene.createObject("Time", &hud);
    timeText->addComponent<engine::Text>();
    controls = &scene.createObject("Controls", &hud);
    hitCount = &scene.createObject("HitCount", &hud);
    auto& hitText = hitCount->addComponent<engine::Text>();
    for (int i = 0; i < 2; ++i) {
        // The cars are built before the HUD, so they get the text now. Both share it, whichever
        // one the test drives.
        vehicle(i).getComponent<ParkingDetectionScript>()->hitCountText = &hitText;
    }
    engine::SceneObject& flow = scene.createObject("GameFlow");
    flow.addComponent<Game_EndStatus_Manager>();
    auto& timer = flow.addComponent<Timer>();
    timer.time = timeText;
    timer.controls = controls;
    // One entry per level, minutes and seconds apart: {5, 5} with {0, 0} gives both levels 5:00,
    // and {0, 0} with {8, 8} gives them eight seconds.
    timer.levelsMin = options.levelsMin;
    timer.levelsSec = options.levelsSec;
}

engine::SceneObject& LevelScene::layout(int group, int level) const {
    return *levels->child(static_cast<std::size_t>(group))->child(static_cast<std::size_t>(level));
}

engine::SceneObject& LevelScene::vehicle(int index) const {
    return *vehicles->child(static_cast<std::size_t>(index));
}

engine::SceneObject& LevelScene::spot(int group, int level, int i) const {
    return *bay(group, level).findChild("Spot" + std::to_string(i + 1));
}

// Searches by name under Course, not by tag, so the particles and levelcompcam objects, which sit
// outside Course, can't be reached this way.
engine::SceneObject& LevelScene::tagged(const std::string& tag) const {
    return *scene.find("Course/" + tag);
}

}  // namespace game::testing
