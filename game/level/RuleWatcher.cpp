/*
 * Turns a vehicle's collision and trigger callbacks into rule-broken and hurdle-hit events,
 * filtered by the chosen mode and silent once the level's outcome is decided; the running hit
 * count returns to zero at each vehicle reset.
 */
#include "game/level/RuleWatcher.h"

#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/core/ChosenMode.h"
#include "game/core/EventManager.h"
#include "game/core/LevelOutcomeGuard.h"
#include "game/core/PlayerAidEvents.h"

namespace game {
namespace {

constexpr int kHurdleHitsToFail = 3;

}  // namespace

void RuleWatcher::onEnable() {
    subscriptions_.add(EventManager::ResetVehicleEvent, this, &RuleWatcher::StartNextAttempt);
}

void RuleWatcher::onDisable() {
    subscriptions_.clear();
}

// A continue starts a fresh attempt: the hits counted towards the limit start over.
void RuleWatcher::StartNextAttempt() {
    hits_ = 0;
}

void RuleWatcher::onCollisionEnter(engine::SceneObject& other) {
    if (LevelOutcomeGuard::IsDecided()) {
        return;
    }
    const eModeState mode = ChosenMode::Get();
    // In Challenge this branch takes a hurdle contact too, so hurdles are not counted there.
    if (!other.compareTag("road") && mode == eModeState::Challenge) {
        PlayerAidEvents::RuleBrokenEvent.Raise(eFailRule::Contact);
    } else if (other.compareTag("hurdle") && mode == eModeState::Advanced) {
        ++hits_;
        engine().log().info("hurdle hits : " + std::to_string(hits_));
        PlayerAidEvents::HurdleHitEvent.Raise(hits_);
        // Equality, not >=, reports the rule once per attempt: hits 1 and 2 raise only the hit
        // event, 3 raises both, and a fourth raises the hit event alone.
        if (hits_ == kHurdleHitsToFail) {
            PlayerAidEvents::RuleBrokenEvent.Raise(eFailRule::HurdleHits);
        }
    }
}

void RuleWatcher::onTriggerEnter(engine::SceneObject& other) {
    if (!LevelOutcomeGuard::IsDecided() && other.compareTag("over")) {
        PlayerAidEvents::RuleBrokenEvent.Raise(eFailRule::OffCourse);
    }
}

}  // namespace game
