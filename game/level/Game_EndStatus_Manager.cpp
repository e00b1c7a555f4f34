#include "game/level/Game_EndStatus_Manager.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/core/DailyChoice.h"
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

void Game_EndStatus_Manager::onStart() {
    dailyRewardDue_ = DailyChoice::RewardDue(engine().prefs());
}

void Game_EndStatus_Manager::LevelComplete() {
    engine().time().timeScale = 0.0f;
    engine::Preferences& prefs = engine().prefs();
    if (DailyChoice::Playing()) {
        CompleteDaily(prefs);
        return;
    }
    const int won = prefs.getInt(keys::levelno, 0);
    prefs.setInt(keys::levelno, Saturating::Add(won, 1));
    // Lock keys are 0-based: "LevelLock" + won unlocks level won + 1, the level now current.
    prefs.setInt(keys::levelLockKey(won), 1);
    prefs.setInt(keys::cash, Saturating::Add(prefs.getInt(keys::cash, 0), kCompletionReward));
}

// The day's level unlocks nothing and pays its reward once a day (whether due was read at the level's
// start, so that the completion dialog's share, paid in another handler, agrees).
void Game_EndStatus_Manager::CompleteDaily(engine::Preferences& prefs) {
    if (!dailyRewardDue_) {
        return;
    }
    DailyChoice::StoreRewardPaid(prefs);
    prefs.setInt(keys::cash, Saturating::Add(prefs.getInt(keys::cash, 0), kCompletionReward));
}

void Game_EndStatus_Manager::LevelFail() {
    engine().time().timeScale = 0.0f;
}

void Game_EndStatus_Manager::TimesUp() {
    engine().time().timeScale = 0.0f;
}

}  // namespace game
