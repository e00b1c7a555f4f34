#pragma once

#include "engine/Component.h"
#include "game/core/Enumerations.h"
#include "game/core/Signal.h"

namespace game {

// The menu scene's signals. Class-wide only: an instance may sit in a scene and does nothing.
class Menu_EventManager : public engine::Component {
  public:
    static Signal<eMenuPanelState> CurrentPanelStateEvent;
    static Signal<> SetScoreEvent;
    // Declared vocabulary that nothing raises or handles.
    static Signal<bool> SettingPanelEvent;
    static Signal<bool> ModePanelEvent;
    static Signal<bool> GaragePanelEvent;
};

}  // namespace game
