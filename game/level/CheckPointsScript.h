#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/LevelOutcomeGuard.h"

namespace engine {
class SceneObject;
}

namespace game {

// On every vehicle (live only on the chosen one): the scoring checkpoints (points and restart points), the
// slow-motion approach, the finish trigger and the out-of-bounds trigger.
class CheckPointsScript : public engine::Component {
  public:
    // The celebration effect shown at the finish: first child of the object tagged "particles".
    engine::SceneObject* particles = nullptr;

    void onStart() override;
    void onTriggerEnter(engine::SceneObject& other) override;

  private:
    engine::Routine FindParticles();
    void TakeScoringCheckpoint(engine::SceneObject& checkpoint, int points);
    void EnterSlowMotion(engine::SceneObject& volume);
    void EnterFinish();
    void LeaveCourse();
    void LevelComplete(LevelOutcomeGuard::Attempt scheduledIn);
};

}  // namespace game
