#pragma once

#include "game/core/Enumerations.h"

namespace game {

// The mode the player chose in the menu in this run (the menu's class-wide `modeSelectionState`), as the
// level scene reads it: 0 until the mode panel was used.
class ChosenMode {
  public:
    static eModeState Get();
};

}  // namespace game
