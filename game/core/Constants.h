#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace game {

// Class-wide state of one level attempt. The component resets it when it is created, which happens for
// every component of a loaded scene before any of them starts, so the level's start steps see it fresh.
class Constants : public engine::Component {
  public:
    // The restart point; reads as none once its scene object is gone.
    static engine::ObjectRef lastCheckpoint;
    // True after a continue; the back key then no longer toggles the pause.
    static bool GameOver;
    static int checkpointscount;
    static float PlayerDefaultTiltPosition;

    // Puts the four fields back to their process-start values.
    static void Reset();

    void onCreate() override;
};

}  // namespace game
