/*
 * Holds one attempt's state in statics, which outlive a scene; resetting on creation keeps the
 * previous attempt's checkpoint and count out.
 */
#include "game/core/Constants.h"

namespace game {

engine::ObjectRef Constants::lastCheckpoint;
bool Constants::GameOver = false;
int Constants::checkpointscount = 0;
float Constants::PlayerDefaultTiltPosition = 0.0f;

void Constants::Reset() {
    PlayerDefaultTiltPosition = 0.0f;
    checkpointscount = 0;
    lastCheckpoint = engine::ObjectRef();
    GameOver = false;
}

void Constants::onCreate() {
    Reset();
}

}  // namespace game
