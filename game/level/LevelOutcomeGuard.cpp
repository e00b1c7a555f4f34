#include "game/level/LevelOutcomeGuard.h"

namespace game {

engine::ObjectRef LevelOutcomeGuard::decidedBy_;
LevelOutcomeGuard::Attempt LevelOutcomeGuard::attempt_ = 0;

bool LevelOutcomeGuard::Raise(engine::SceneObject& raiser, Signal<>& outcome) {
    return Raise(attempt_, raiser, outcome);
}

bool LevelOutcomeGuard::Raise(Attempt scheduledIn, engine::SceneObject& raiser, Signal<>& outcome) {
    if (scheduledIn != attempt_ || IsDecided()) {
        return false;
    }
    // Decided before the raise: a handler that raises another outcome meets a closed guard.
    decidedBy_ = &raiser;
    outcome.Raise();
    return true;
}

// The number must change too: a win scheduled in attempt 4 then no longer matches attempt 5.
void LevelOutcomeGuard::BeginNextAttempt() {
    decidedBy_ = engine::ObjectRef();
    ++attempt_;
}

}  // namespace game
