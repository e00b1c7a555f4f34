#pragma once

#include <cstdint>

#include "engine/SceneObject.h"
#include "game/core/Signal.h"

namespace game {

// One outcome per attempt. Once a win, a fail or a time-up has been raised in a level scene, no further
// outcome is raised until a continue after a crash begins the next attempt. Every place that raises an
// outcome goes through here, so that a back key that un-freezes time behind the end dialogs cannot let a
// pending win, the countdown or a contact decide the level a second time.
//
// The decision is held as a reference to the raiser's scene object: it reads as none once that object's
// scene is gone, so every level scene starts undecided without anyone resetting it. An outcome scheduled
// for later carries the attempt it was scheduled in and is dropped if a continue came in between.
class LevelOutcomeGuard {
  public:
    using Attempt = std::uint64_t;

    // Raises `outcome` unless this attempt already has one; returns whether it was raised.
    static bool Raise(engine::SceneObject& raiser, Signal<>& outcome);
    // The same for an outcome scheduled during attempt `scheduledIn`.
    static bool Raise(Attempt scheduledIn, engine::SceneObject& raiser, Signal<>& outcome);

    static bool IsDecided() { return static_cast<bool>(decidedBy_); }
    static Attempt CurrentAttempt() { return attempt_; }
    // A continue: the next attempt begins, undecided.
    static void BeginNextAttempt();

  private:
    static engine::ObjectRef decidedBy_;
    static Attempt attempt_;
};

}  // namespace game
