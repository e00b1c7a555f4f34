/*
 * Sorts the trigger volumes entered by their tag and turns each into score, slow motion, a finish
 * or a failure. Other components are reached through events, and the outcome of the level goes
 * through LevelOutcomeGuard. The finish switches on an effect looked up earlier and reports the
 * win only after a delay.
 */
#include "game/level/CheckPointsScript.h"

#include <array>
#include <string_view>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/Tags.h"

namespace game {
namespace {

constexpr float kParticlesLookupSeconds = 0.5f;
constexpr float kSlowMotionScale = 0.4f;
constexpr float kFinishDelaySeconds = 2.0f;

struct ScoringCheckpoint {
    std::string_view tag;
    int points;
};
constexpr std::array<ScoringCheckpoint, 3> kScoringCheckpoints{
    {{tags::check1, 100}, {tags::check2, 200}, {tags::check3, 500}}};

}  // namespace

void CheckPointsScript::onStart() {
    startRoutine(FindParticles());
}

engine::Routine CheckPointsScript::FindParticles() {
    co_await engine::WaitSeconds{kParticlesLookupSeconds};
    engine::SceneObject* holder = engine().findWithTag(tags::particles);
    // Until this has run the pointer is unset, and a finish then simply goes without the effect.
    particles = holder ? holder->child(0) : nullptr;
    if (!particles) {
        warnAboutData("CheckPointsScript: no celebration effect under an object tagged \"particles\"");
    }
}

void CheckPointsScript::onTriggerEnter(engine::SceneObject& other) {
    for (const auto& scoring : kScoringCheckpoints) {
        if (other.compareTag(scoring.tag)) {
            TakeScoringCheckpoint(other, scoring.points);
            return;
        }
    }
    if (other.compareTag(tags::slowmotion)) {
        EnterSlowMotion(other);
    } else if (other.compareTag(tags::finalcheck)) {
        EnterFinish();
    } else if (other.compareTag(tags::over)) {
        LeaveCourse();
    }
}

// The player aids hear which rule failed the attempt before the failure itself is raised.
void CheckPointsScript::LeaveCourse() {
    if (!LevelOutcomeGuard::IsDecided()) {
        PlayerAidEvents::RuleBrokenEvent.Raise(eFailRule::OffCourse);
    }
    LevelOutcomeGuard::Raise(object(), EventManager::GameFailEvent);
}

void CheckPointsScript::TakeScoringCheckpoint(engine::SceneObject& checkpoint, int points) {
    // Switched off so that it scores once, and not destroyed, because lastCheckpoint goes on
    // pointing at it.
    checkpoint.setActive(false);
    ++Constants::checkpointscount;
    // Set before the events are raised, so their handlers already see the new count and restart
    // point.
    Constants::lastCheckpoint = &checkpoint;
    EventManager::SetScoreTextEvent.Raise(points);
    EventManager::CheckPointPickEvent.Raise();
}

void CheckPointsScript::EnterSlowMotion(engine::SceneObject& volume) {
    volume.setActive(false);
    EventManager::LevelCompleteCamEvent.Raise();
    // Stays in force after the volume is left; EnterFinish puts the scale back to 1.
    engine().time().timeScale = kSlowMotionScale;
}

void CheckPointsScript::EnterFinish() {
    engine().time().timeScale = 1.0f;
    if (particles) {
        particles->setActive(true);
    }
    // Captured at the crossing, not when the delay ends, so the guard is given the attempt in
    // which the finish was reached even if another has begun by then.
    const auto attempt = LevelOutcomeGuard::CurrentAttempt();
    invoke([this, attempt] { LevelComplete(attempt); }, kFinishDelaySeconds);
}

void CheckPointsScript::LevelComplete(LevelOutcomeGuard::Attempt scheduledIn) {
    LevelOutcomeGuard::Raise(scheduledIn, object(), EventManager::GameCompleteEvent);
}

}  // namespace game
