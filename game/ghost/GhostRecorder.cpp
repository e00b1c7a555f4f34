/*
 * Samples the player's car into a run held in memory and decides at the end whether to store it.
 * The vehicle event names the car, fixed steps add poses, and an outcome event ends the sampling.
 * The level result then has the run saved through GhostLibrary, by the best-time flag for ordinary
 * levels or by comparison with the stored ghost for the day's level.
 */
#include "game/ghost/GhostRecorder.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"
#include "game/ghost/GhostLibrary.h"
#include "vehicle/VehicleController.h"

namespace game {

void GhostRecorder::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &GhostRecorder::Follow);
    subscriptions_.add(EventManager::GameCompleteEvent, this, &GhostRecorder::Stop);
    subscriptions_.add(EventManager::GameFailEvent, this, &GhostRecorder::Stop);
    subscriptions_.add(EventManager::GameTimeUpEvent, this, &GhostRecorder::Stop);
    subscriptions_.add(PlayerAidEvents::LevelResultEvent, this, &GhostRecorder::KeepIfBest);
}

void GhostRecorder::onDisable() {
    subscriptions_.clear();
}

void GhostRecorder::onStart() {
    // Room for 1500 poses, or two and a half minutes at ten a second, avoids regrowing the list in
    // usual play.
    run_.poses.reserve(GhostRun::kMaxPoses / 4);
}

void GhostRecorder::Follow(engine::SceneObject* car) {
    car_ = car;
    run_.vehicle = 0;
    if (const engine::SceneObject* garage = car ? car->parent() : nullptr) {
        // The car's position among its siblings is what GhostCar later uses to find the vehicle; a
        // car without a parent is recorded as 0.
        for (std::size_t i = 0; i < garage->childCount(); ++i) {
            if (garage->child(i) == car) {
                run_.vehicle = static_cast<int>(i);
            }
        }
    }
}

void GhostRecorder::onFixedUpdate() {
    if (!recording_ || !car_ || !car_->activeInHierarchy()) {
        return;
    }
    // Poses are taken at steps 0, 6, 12 and so on, so pose i belongs to step 6 * i, which is what
    // poseAtStep relies on. A full list takes no more.
    if (steps_ % GhostRun::kSampleSteps == 0 && run_.poses.size() < GhostRun::kMaxPoses) {
        run_.poses.push_back(PoseOf(*car_));
    }
    ++steps_;
}

GhostPose GhostRecorder::PoseOf(const engine::SceneObject& car) {
    const glm::vec3 p = car.position();
    const glm::vec3 f = car.forward();
    // With x first, atan2 gives 0 for a car facing +z and 90 for +x, the same turn about the up
    // axis that GhostCar applies.
    GhostPose pose{p.x, p.y, p.z, glm::degrees(std::atan2(f.x, f.z)), 0.0f};
    if (const auto* controller = car.getComponent<vehicle::VehicleController>()) {
        pose.wheel = controller->steerAngleDegrees;
    }
    return pose;
}

// The poses stay, since KeepIfBest still needs them when the result arrives.
void GhostRecorder::Stop() {
    recording_ = false;
}

void GhostRecorder::KeepIfBest(const LevelResult& result) {
    if (run_.poses.empty()) {
        return;
    }
    GhostLibrary library(engine().shelf(), engine().log());
    if (result.daily != 0) {
        KeepIfBestOfDay(library, result);
    } else if (result.newBestTime) {
        library.save(result.level, result.night, run_);
    }
}

// The day's record is one for both modes, its ghosts one per mode: a run is the mode's best when that
// mode has no ghost yet or its ghost took longer (more poses). Older days' ghosts go when one is kept.
void GhostRecorder::KeepIfBestOfDay(GhostLibrary& library, const LevelResult& result) {
    const std::string name = GhostLibrary::dailyFileName(result.daily, result.night);
    const std::optional<GhostRun> kept = library.loadFile(name);
    // A tie keeps the older ghost: 412 poses do not replace 412, but 411 do. A damaged file loads
    // as nothing and so counts as no ghost.
    if (kept && kept->poses.size() <= run_.poses.size()) {
        return;
    }
    if (library.saveFile(name, run_)) {
        library.pruneDaily(DailyChoice::offered.keepFrom);
    }
}

}  // namespace game
