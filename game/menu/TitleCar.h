#pragma once

#include "engine/Component.h"
#include "game/core/Enumerations.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// The car on the title screen: while the title (header) panel shows, the chosen vehicle's model (child
// `vehicleno` of `cars`, one per garage vehicle) stands on the turntable and turns slowly; the other
// panels hide it, so the garage shows its own.
class TitleCar : public engine::Component {
  public:
    engine::SceneObject* cars = nullptr;
    float degreesPerSecond = 12.0f;

    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    void PanelShown(eMenuPanelState state);
    void show(bool shown);

    Subscriptions subscriptions_;
    bool shown_ = false;
};

}  // namespace game
