#pragma once

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace game {

// Bookkeeping at the end of a level: every outcome freezes time; a win also advances "levelno", unlocks the
// level now current and pays the fixed completion reward into "cash".
class Game_EndStatus_Manager : public engine::Component {
  public:
    // What a win pays into "cash" besides the level's own score.
    static constexpr int kCompletionReward = 2500;

    void onEnable() override;
    void onDisable() override;

  private:
    void LevelComplete();
    void LevelFail();
    void TimesUp();
    Subscriptions subscriptions_;
};

}  // namespace game
