/*
 * Lets one outcome signal through per attempt, by checking the attempt number and then the
 * reference to the deciding object.
 */
#include "game/core/LevelOutcomeGuard.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace game {

engine::ObjectRef LevelOutcomeGuard::decidedBy_;
LevelOutcomeGuard::Attempt LevelOutcomeGuard::attempt_ = 0;

bool LevelOutcomeGuard::Raise(engine::SceneObject& raiser, Signal<>& outcome) {
    return Raise(attempt_, raiser, outcome);
}

bool LevelOutcomeGuard::Raise(Attempt scheduledIn, engine::SceneObject& raiser, Signal<>& outcome) {
    // A win scheduled in attempt 4 is dropped once a continue has made it 5, even though attempt 5
    // is still undecided.
    if (scheduledIn != attempt_) {
        raiser.scene().engine().log().info("level outcome dropped: it was scheduled before the continue");
        return false;
    }
    if (IsDecided()) {
        raiser.scene().engine().log().info("level outcome dropped: this attempt already has one");
        return false;
    }
    // Decided before the raise: a handler that raises another outcome meets a closed guard.
    decidedBy_ = &raiser;
    outcome.Raise();
    return true;
}

void LevelOutcomeGuard::BeginNextAttempt() {
    // Clearing the reference reopens the guard; counting up shuts out outcomes still pending from
    // the previous attempt.
    decidedBy_ = engine::ObjectRef();
    ++attempt_;
}

}  // namespace game
