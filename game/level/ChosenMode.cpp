/*
 * Hands the menu's mode selection to level code, which then needs no menu header.
 */
#include "game/level/ChosenMode.h"

#include "game/menu/Menu_UI_Controllers.h"

namespace game {

eModeState ChosenMode::Get() {
    return Menu_UI_Controllers::modeSelectionState;
}

}  // namespace game
