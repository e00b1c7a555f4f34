#pragma once

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

// The lamps a driver outside the car reads, switched from the sibling VehicleController's state each frame:
// the brake lights while the brake is pressed, the white reversing lights while reverse is selected, and
// the indicator on the side the front wheels turn to while they turn sharply, blinking. Each group is a
// scene object (its lit lenses in an emissive material) shown while its lamps are on.
class VehicleLights : public engine::Component {
  public:
    engine::SceneObject* brakeLights = nullptr;
    engine::SceneObject* reverseLights = nullptr;
    engine::SceneObject* leftIndicators = nullptr;
    engine::SceneObject* rightIndicators = nullptr;
    float indicatorDegrees = 12.0f;  // front wheel angle from which the indicator blinks
    float blinkSeconds = 0.35f;      // on for this long, then off for as long

    engine::Tick ticks() const override { return engine::Tick::LateUpdate; }
    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;

  private:
    void show(engine::SceneObject* group, bool on) const;

    float blinkClock_ = 0.0f;
};

}  // namespace vehicle
