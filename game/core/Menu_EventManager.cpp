#include "game/core/Menu_EventManager.h"

namespace game {

// Constant-initialised, so a signal is usable before any dynamic initialiser runs.
constinit Signal<eMenuPanelState> Menu_EventManager::CurrentPanelStateEvent;
constinit Signal<> Menu_EventManager::SetScoreEvent;
constinit Signal<bool> Menu_EventManager::SettingPanelEvent;
constinit Signal<bool> Menu_EventManager::ModePanelEvent;
constinit Signal<bool> Menu_EventManager::GaragePanelEvent;

}  // namespace game
