#pragma once

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Preferences;
}

namespace game {

// Bookkeeping at the end of a level: every outcome freezes time; a win also advances "levelno", unlocks the
// level now current and pays the fixed completion reward into "cash". A win of the day's level leaves the
// level number and the locks alone and pays the reward only the first time that day.
class Game_EndStatus_Manager : public engine::Component {
  public:
    // What a win pays into "cash" besides the level's own score.
    static constexpr int kCompletionReward = 2500;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

  private:
    void LevelComplete();
    void CompleteDaily(engine::Preferences& prefs);
    void LevelFail();
    void TimesUp();
    bool dailyRewardDue_ = false;
    Subscriptions subscriptions_;
};

}  // namespace game
