#include "game/level/ParkingDetectionScript.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/core/ChosenMode.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/Tags.h"
#include "game/level/StoredChoice.h"

namespace game {
namespace {

constexpr float kParkedCount = 10.0f;
constexpr float kRetagDelaySeconds = 0.3f;
constexpr float kWinDelaySeconds = 2.0f;
constexpr int kHurdleHitsToFail = 3;

// Shortest form of the counter, as the log line shows it ("counter value : 3").
std::string shortText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void ParkingDetectionScript::onEnable() {
    subscriptions_.add(EventManager::SetModeStateEvent, this, &ParkingDetectionScript::SetMode);
    subscriptions_.add(EventManager::ResetVehicleEvent, this, &ParkingDetectionScript::BeginNextAttempt);
}

void ParkingDetectionScript::onDisable() {
    subscriptions_.clear();
}

// A continue opens a new attempt: the hurdles it may hit are counted afresh, so three more fail it again.
void ParkingDetectionScript::BeginNextAttempt() {
    hitCounts = 0;
    knocks_.Clear();
    if (hitCountText) {
        hitCountText->text = std::to_string(hitCounts);
    }
}

void ParkingDetectionScript::SetMode(eModeState modeState) {
    localModeState = modeState;
    const int levelno = engine().prefs().getInt(keys::levelno, 0);
    engine::SceneObject* layout =
        levelManager ? StoredChoice::Layout(engine().log(), *levelManager, modeState, levelno) : nullptr;
    checkpoints = layout ? layout->findChild("checkpoints") : nullptr;
    parking = layout ? layout->findChild("Parking") : nullptr;
    if (!checkpoints || !parking) {
        warnAboutData("ParkingDetectionScript: the current layout lacks \"checkpoints\" or \"Parking\"");
        return;
    }
    SetCheckpointTag();
}

void ParkingDetectionScript::SetCheckpointTag() {
    engine().log().info("set check point tag");
    if (!checkpoints || !parking) {
        return;
    }
    if (checkpoints->childCount() == 0) {
        isCheckPointsComplete = true;
        parking->setActive(true);
        return;
    }
    engine().log().info("current check point tag");
    engine::SceneObject& current = *checkpoints->child(0);
    current.setTag(tags::currentcheckpoint);
    engine().log().info("tag : ", current.tag());
    for (std::size_t i = 0; i < current.childCount(); ++i) {
        if (auto* renderer = current.child(i)->getComponent<engine::MeshRenderer>()) {
            renderer->material = currentMaterial;
        }
    }
}

void ParkingDetectionScript::onTriggerEnter(engine::SceneObject& other) {
    if (BayListens()) {
        EnterBayVolume(other);
    }
    if (other.compareTag(tags::currentcheckpoint)) {
        TakeCheckpoint(other);
    }
    if (other.compareTag(tags::directions)) {
        EnterDirectionMarker(other);
    }
}

void ParkingDetectionScript::EnterBayVolume(engine::SceneObject& volume) {
    if (volume.compareTag(tags::parking)) {
        counter += 1.0f;
        LogCounter();
        EventManager::ParkingBarProgressEvent.Raise(counter / 10.0f);
    }
    if (volume.compareTag(tags::parkingenter)) {
        EventManager::ParkingBarActiveEvent.Raise(true);
    }
    if (counter >= kParkedCount) {
        engine().log().info("Vehicleparked");
        const auto attempt = LevelOutcomeGuard::CurrentAttempt();
        invoke([this, attempt] { GameCompleteDelay(attempt); }, kWinDelaySeconds);
    }
}

void ParkingDetectionScript::TakeCheckpoint(engine::SceneObject& checkpoint) {
    // The removal takes effect at the end of the frame; the next checkpoint is marked once it has.
    checkpoint.destroy();
    if (checkpoints && checkpoints->childCount() > 0) {
        engine().log().info("Check point name : ", checkpoints->child(0)->name());
    }
    invoke([this] { SetCheckpointTag(); }, kRetagDelaySeconds);
}

void ParkingDetectionScript::EnterDirectionMarker(engine::SceneObject& marker) {
    // Negative when the two headings are more than 90 degrees apart: facing +Z at a marker facing
    // -Z gives -1, while exactly sideways gives 0 and passes.
    if (glm::dot(object().forward(), marker.forward()) < 0.0f) {
        engine().log().info("wrongWay Direction");
        isWrongWayDirection = true;
        EventManager::SetWrongWayParking.Raise(true);
    }
}

void ParkingDetectionScript::onTriggerExit(engine::SceneObject& other) {
    if (BayListens()) {
        LeaveBayVolume(other);
    }
    if (other.compareTag(tags::directions)) {
        LeaveDirectionMarker();
    }
}

void ParkingDetectionScript::LeaveBayVolume(engine::SceneObject& volume) {
    if (volume.compareTag(tags::parking)) {
        cancelInvoke();  // a pending win among them
        // Never below 0: a volume entered while the wrong-way warning ignored it and left after it counts
        // nothing, so the bar cannot fill while the car sits the wrong way round.
        counter = std::max(0.0f, counter - 1.0f);
        LogCounter();
        // A negative target: the bar drains down to counter / 10.
        EventManager::ParkingBarProgressEvent.Raise(counter / -10.0f);
    }
    if (volume.compareTag(tags::parkingenter)) {
        EventManager::ParkingBarActiveEvent.Raise(false);
        counter = 0.0f;
    }
}

void ParkingDetectionScript::LeaveDirectionMarker() {
    engine().log().info("wrongWay Direction");
    isWrongWayDirection = false;
    EventManager::SetWrongWayParking.Raise(false);
}

void ParkingDetectionScript::onCollisionEnter(engine::SceneObject& other) {
    const eModeState mode = ChosenMode::Get();
    if (!other.compareTag(tags::road) && mode == eModeState::Challenge) {
        Fail(eFailRule::Contact);
    } else if (other.compareTag(tags::hurdle) && mode == eModeState::Advanced &&
               knocks_.Touch(other, engine().time().time)) {
        CountHurdle();
    }
}

void ParkingDetectionScript::CountHurdle() {
    ++hitCounts;
    if (hitCountText) {
        hitCountText->text = std::to_string(hitCounts);
    }
    // The player aids hear of the hits that still count: none once the attempt is decided.
    if (!LevelOutcomeGuard::IsDecided()) {
        engine().log().info("hurdle hits : ", std::to_string(hitCounts));
        PlayerAidEvents::HurdleHitEvent.Raise(hitCounts);
    }
    if (hitCounts == kHurdleHitsToFail) {
        Fail(eFailRule::HurdleHits);
    }
}

// The player aids hear which rule failed the attempt before the failure itself is raised.
void ParkingDetectionScript::Fail(eFailRule rule) {
    if (!LevelOutcomeGuard::IsDecided()) {
        PlayerAidEvents::RuleBrokenEvent.Raise(rule);
    }
    LevelOutcomeGuard::Raise(object(), EventManager::GameFailEvent);
}

void ParkingDetectionScript::GameCompleteDelay(LevelOutcomeGuard::Attempt scheduledIn) {
    LevelOutcomeGuard::Raise(scheduledIn, object(), EventManager::GameCompleteEvent);
}

void ParkingDetectionScript::LogCounter() {
    engine().log().info("counter value : ", shortText(counter));
}

}  // namespace game
