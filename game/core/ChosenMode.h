#pragma once

#include "game/core/Enumerations.h"

namespace game {

// The mode the player chose in the menu in this run: 0 until the mode panel was used. The menu's
// class-wide `Menu_UI_Controllers::modeSelectionState` refers to this storage, so that the level scene
// reads the choice without depending on the menu.
class ChosenMode {
  public:
    static eModeState Get() { return stored; }

    static eModeState stored;
};

}  // namespace game
