#pragma once

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// Keeps the player's record of each level and mode: on a win it works out the stars (one for the win, a
// second when no hurdle was hit and no continue was used, a third when that win also took no longer than
// the level's par) and stores the best stars and the best time under "StarsDay<N>" / "StarsNight<N>" and
// "BestTimeDay<N>" / "BestTimeNight<N>". Then it raises LevelResultEvent for the completion dialog.
class LevelRecord : public engine::Component {
  public:
    engine::SceneObject* timer = nullptr;  // holds the level's Timer: limits and par times

    // Stars for a win: 1, 2 when `clean`, 3 when also no slower than a par above 0.
    static int EarnedStars(bool clean, float seconds, int parSeconds);

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

  private:
    void CountHurdleHit(int hits);
    void CountContinue();
    void StoreWin();
    int limitSeconds() const;

    int level_ = 0;
    bool night_ = false;
    bool hurdleHit_ = false;
    bool continued_ = false;
    Subscriptions subscriptions_;
};

}  // namespace game
