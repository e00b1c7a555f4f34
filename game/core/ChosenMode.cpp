/*
 * Defines the chosen mode's storage, starting at 0, which no enumerator uses.
 */
#include "game/core/ChosenMode.h"

namespace game {

eModeState ChosenMode::stored = static_cast<eModeState>(0);

}  // namespace game
