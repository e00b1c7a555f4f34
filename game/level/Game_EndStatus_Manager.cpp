#include "game/level/Game_EndStatus_Manager.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/Saturating.h"

namespace game {

void Game_EndStatus_Manager::onEnable() {
    subscriptions_.add(EventManager::GameCompleteEvent, this, &Game_EndStatus_Manager::LevelComplete);
    subscriptions_.add(EventManager::GameFailEvent, this, &Game_EndStatus_Manager::LevelFail);
    subscriptions_.add(EventManager::GameTimeUpEvent, this, &Game_EndStatus_Manager::TimesUp);
}

void Game_EndStatus_Manager::onDisable() {
    subscriptions_.clear();
}

void Game_EndStatus_Manager::LevelComplete() {
    engine().time().timeScale = 0.0f;
    engine::Preferences& prefs = engine().prefs();
    const int won = prefs.getInt(keys::levelno, 0);
    prefs.setInt(keys::levelno, Saturating::Add(won, 1));
    // Lock keys are 0-based: "LevelLock" + won unlocks level won + 1, the level now current.
    prefs.setInt(keys::levelLockKey(won), 1);
    prefs.setInt(keys::cash, Saturating::Add(prefs.getInt(keys::cash, 0), kCompletionReward));
}

void Game_EndStatus_Manager::LevelFail() {
    engine().time().timeScale = 0.0f;
}

void Game_EndStatus_Manager::TimesUp() {
    engine().time().timeScale = 0.0f;
}

}  // namespace game
