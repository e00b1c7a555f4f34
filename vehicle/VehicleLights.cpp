/*
 * Turns the sibling controller's brake, direction and steer angle into one on/off decision per
 * lamp group, which show() applies. Only the blink clock carries over between frames; enabling
 * restarts it, and disabling puts every group out.
 */
#include "vehicle/VehicleLights.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "vehicle/VehicleController.h"

namespace vehicle {
namespace {

constexpr float kBrakePressed = 0.05f;

}  // namespace

void VehicleLights::onEnable() {
    blinkClock_ = 0.0f;
    onLateUpdate();
}

void VehicleLights::onLateUpdate() {
    const VehicleController* car = object().getComponent<VehicleController>();
    // Without a controller the groups keep their last state.
    if (!car) {
        return;
    }
    const bool braking = car->brakeInput > kBrakePressed;
    const bool reversing = car->direction == VehicleController::Direction::Reverse;
    const float steer = car->steerAngleDegrees;
    const bool turning = std::abs(steer) >= indicatorDegrees;
    // The blink starts lit as the wheels pass the threshold, and keeps its rhythm while they stay past it.
    blinkClock_ = turning ? blinkClock_ + engine().time().deltaTime : 0.0f;
    // With blinkSeconds 0.35, a clock of 0.5 leaves 0.5, so dark; 0.8 leaves 0.1, lit again. Zero
    // or less means steady light and never reaches fmod with a zero divisor.
    const bool blinkOn = blinkSeconds <= 0.0f || std::fmod(blinkClock_, 2.0f * blinkSeconds) < blinkSeconds;
    show(brakeLights, braking);
    show(reverseLights, reversing);
    show(leftIndicators, turning && steer < 0.0f && blinkOn);
    show(rightIndicators, turning && steer > 0.0f && blinkOn);
}

void VehicleLights::onDisable() {
    for (engine::SceneObject* group : {brakeLights, reverseLights, leftIndicators, rightIndicators}) {
        show(group, false);
    }
}

void VehicleLights::show(engine::SceneObject* group, bool on) const {
    // Unset groups are allowed; unchanged ones are left alone.
    if (group && group->activeSelf() != on) {
        group->setActive(on);
    }
}

}  // namespace vehicle
