#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

// Shows the on-screen steering control that the package's settings select: the wheel when it steers with the
// wheel, the left and right buttons when neither the wheel nor the accelerometer steers, nothing for tilt.
// It must sit on an object that stays active (it would never show a control again from a hidden one).
class SteeringControlsView : public engine::Component {
  public:
    engine::SceneObject* wheel = nullptr;
    std::vector<engine::SceneObject*> buttons;

    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;
};

}  // namespace vehicle
