#pragma once

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace game {

// On the player's vehicle: shakes the game controller when the car hits a hurdle or a wall, and longer on
// the win (where the platform can shake one).
class HitRumble : public engine::Component {
  public:
    void onEnable() override;
    void onDisable() override;
    void onCollisionEnter(engine::SceneObject& other) override;

  private:
    void Won();
    Subscriptions subscriptions_;
};

}  // namespace game
