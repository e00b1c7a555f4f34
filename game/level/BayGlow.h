#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Marker;
}

namespace game {

// Makes the bay's outline glow while the vehicle settles in it: from when it enters the bay, brighter as
// the parking bar fills; the glow fades when it leaves.
class BayGlow : public engine::Component {
  public:
    float enteredGlow = 0.25f;  // the glow as soon as the vehicle is in the bay
    float fadeSeconds = 0.3f;   // to follow a change

    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    float glow() const { return glow_; }

  private:
    void BarActive(bool active);
    void BarProgress(float target);
    void findBays();

    Subscriptions subscriptions_;
    std::vector<engine::Marker*> bays_;
    bool found_ = false;
    bool inBay_ = false;
    float progress_ = 0.0f;
    float glow_ = 0.0f;
};

}  // namespace game
