/*
 * Replays a recorded run as a tinted copy of the vehicle that drove it. At start it loads the run
 * for the chosen level or day and mode, finds the vehicle by its index under Vehicles, and builds
 * the car in its first pose. Each fixed step then poses the car from the recording, once the
 * vehicle event has named the player's car and while that car is active. Without a usable run
 * there is no ghost car, and the fixed step does nothing.
 */
#include "game/ghost/GhostCar.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/core/ChosenMode.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/ghost/GhostLibrary.h"

namespace game {
namespace {

constexpr int kNightGroup = 2;  // the layout group the mode picks: 1 day, 2 and above night
constexpr glm::vec3 kGhostTint{0.75f, 0.9f, 1.0f};

// Materials are kept in the scene by name, so parts with the same source material share one ghost
// material. The opacity counts when that material is first made; a later call with another opacity
// gets the existing one.
const engine::Material* ghostMaterial(engine::Scene& scene, const engine::Material* source, float opacity) {
    const std::string name = "ghost " + (source ? source->name : std::string("plain"));
    if (const engine::Material* made = scene.material(name)) {
        return made;
    }
    engine::Material m;
    m.name = name;
    const glm::vec3 base = source ? glm::vec3(source->color) : glm::vec3(1.0f);
    m.color = glm::vec4(glm::mix(base, kGhostTint, 0.6f), opacity);
    m.emission = glm::vec4(kGhostTint * 0.3f, 0.0f);
    return &scene.addMaterial(std::move(m));
}

void copyMesh(engine::SceneObject& to, const engine::MeshRenderer& from, engine::Scene& scene,
              float opacity) {
    auto& mesh = to.addComponent<engine::MeshRenderer>();
    mesh.mesh = from.mesh;
    mesh.size = from.size;
    mesh.offset = from.offset;
    mesh.material = ghostMaterial(scene, from.material, opacity);
}

}  // namespace

void GhostCar::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &GhostCar::Follow);
}

void GhostCar::onDisable() {
    subscriptions_.clear();
}

void GhostCar::onStart() {
    // The car does not exist yet, so this call sets just the caption; the car's own visibility is
    // set once it is built.
    ShowSetting();
    const int level = engine().prefs().getInt(keys::levelno, 0);
    const bool night = static_cast<int>(ChosenMode::Get()) >= kNightGroup;
    const std::string file = DailyChoice::Playing()
                                 ? GhostLibrary::dailyFileName(DailyChoice::offered.date, night)
                                 : GhostLibrary::fileName(level, night);
    run_ = GhostLibrary(engine().shelf(), engine().log()).loadFile(file);
    if (!run_) {
        return;
    }
    const auto index = static_cast<std::size_t>(run_->vehicle);
    // The recorded index comes from a file and may lie beyond the garage's vehicles, so it is
    // checked before use.
    engine::SceneObject* source =
        Vehicles && index < Vehicles->childCount() ? Vehicles->child(index) : nullptr;
    if (!source) {
        warnAboutData("GhostCar: the ghost's vehicle " + std::to_string(run_->vehicle) +
                      " is not in the garage");
        // Dropping the run keeps `run_` and `car_` in step: either both are there or the fixed
        // step returns early.
        run_.reset();
        return;
    }
    BuildCar(*source);
    Pose(run_->poseAtStep(0));
    car_->setActive(Shown());
    engine().log().info("ghost : " + std::to_string(run_->poses.size()) + " poses of " + source->name());
}

void GhostCar::Follow(engine::SceneObject* playerCar) {
    playerCar_ = playerCar;
}

// Counted as the recorder counts: the steps in which the player's car is in play.
void GhostCar::onFixedUpdate() {
    if (!run_ || !car_ || !playerCar_ || !playerCar_->activeInHierarchy()) {
        return;
    }
    // Posing before counting makes the first counted step show pose 0, as the recorder samples
    // before it counts. Hiding the ghost does not stop the count, so it reappears at the right
    // place in the run.
    Pose(run_->poseAtStep(steps_));
    ++steps_;
}

// Copies the meshes of the body and of its direct children whose names start with "Wheel"; other
// children are left out.
void GhostCar::BuildCar(const engine::SceneObject& source) {
    engine::Scene& s = scene();
    car_ = &object().addChild("GhostCar");
    if (const auto* body = source.getComponent<engine::MeshRenderer>()) {
        copyMesh(*car_, *body, s, opacity);
    }
    for (std::size_t i = 0; i < source.childCount(); ++i) {
        const engine::SceneObject& part = *source.child(i);
        const auto* mesh = part.getComponent<engine::MeshRenderer>();
        if (!mesh || part.name().rfind("Wheel", 0) != 0) {
            continue;
        }
        engine::SceneObject& wheel = car_->addChild(part.name());
        wheel.setLocalPosition(part.localPosition());
        wheel.setLocalRotation(part.localRotation());
        wheel.setLocalScale(part.localScale());
        copyMesh(wheel, *mesh, s, opacity);
        // The front wheels are remembered because Pose steers them; the rest keep the rotation
        // copied from the source.
        if (part.name() == "WheelFL" || part.name() == "WheelFR") {
            frontWheels_[part.name() == "WheelFL" ? 0 : 1] = &wheel;
        }
    }
}

void GhostCar::Pose(const GhostPose& pose) {
    car_->setPosition({pose.x, pose.y, pose.z});
    // The recording holds heading alone, so the ghost stays upright on slopes.
    car_->setRotation(glm::angleAxis(glm::radians(pose.heading), glm::vec3(0.0f, 1.0f, 0.0f)));
    for (engine::SceneObject* wheel : frontWheels_) {
        if (wheel) {
            wheel->setLocalRotation(glm::angleAxis(glm::radians(pose.wheel), glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    }
}

void GhostCar::ToggleGhost() {
    engine().prefs().setInt(keys::ghost, Shown() ? 0 : 1);
    ShowSetting();
}

bool GhostCar::Shown() const {
    return engine().prefs().getInt(keys::ghost, 1) != 0;
}

void GhostCar::ShowSetting() {
    if (toggleText) {
        toggleText->text = Shown() ? "GHOST: ON" : "GHOST: OFF";
    }
    if (car_) {
        car_->setActive(Shown());
    }
}

}  // namespace game
