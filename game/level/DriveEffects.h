#pragma once

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace vehicle {
class VehicleController;
}

namespace game {

// What the player's tyres leave behind: skid marks and tyre smoke while the car brakes hard, slides or
// turns sharply at speed. One per level; it follows whichever vehicle is tagged the player's.
class DriveEffects : public engine::Component {
  public:
    float hardBrake = 0.5f;      // brake input above which a fast car's wheels lock
    float brakeSpeed = 4.0f;     // metres per second below which braking leaves no mark
    float slideSpeed = 1.3f;     // metres per second of sideways slip that marks the road
    float sharpSteer = 20.0f;    // degrees of steering that, above `turnSpeed`, marks the road
    float turnSpeed = 8.0f;      // metres per second
    float smokeSeconds = 0.06f;  // between two puffs of a skidding wheel

    engine::Tick ticks() const override { return engine::Tick::LateUpdate; }
    void onLateUpdate() override;

    // How hard the car skids now, 0..1 (for tests).
    float skidding() const { return skid_; }

  private:
    engine::SceneObject* findPlayer();
    // 0..1: how hard the car skids, and whether its front wheels skid too.
    float skidStrength(const vehicle::VehicleController& car, bool& fronts) const;
    void markWheels(const vehicle::VehicleController& car, bool fronts);

    engine::SceneObject* player_ = nullptr;
    float skid_ = 0.0f;
    float untilSmoke_ = 0.0f;
};

}  // namespace game
