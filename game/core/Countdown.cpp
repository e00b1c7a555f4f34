/*
 * Defines the remaining time's storage, which starts at zero.
 */
#include "game/core/Countdown.h"

namespace game {

int Countdown::minutes = 0;
float Countdown::seconds = 0.0f;

}  // namespace game
