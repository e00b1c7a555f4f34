#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Text;
}

namespace game {

// The speedometer and gear readout of the level's HUD: the player vehicle's speed in the unit the settings
// chose (the vehicle package's speed unit) and its gear: D or R with the automatic gearbox, the gear
// number (or R) with the manual one.
class DriveReadout : public engine::Component {
  public:
    engine::Text* speedText = nullptr;
    engine::Text* unitText = nullptr;
    engine::Text* gearText = nullptr;

    void onEnable() override;
    void onDisable() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

  private:
    void FollowVehicle(engine::SceneObject* vehicle);

    engine::ObjectRef vehicle_;
    Subscriptions subscriptions_;
};

}  // namespace game
