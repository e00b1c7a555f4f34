#pragma once

#include <string>

#include "engine/Component.h"

namespace vehicle {

// The driver's side of one vehicle: inputs in, readouts out. The physics world moves the vehicle from
// these inputs; without one (unit tests) the inputs are only stored.
class VehicleController : public engine::Component {
public:
    enum class Direction { Drive = 1, Reverse = 2 };

    // Inputs, written by the controls each frame.
    float throttleInput = 0.0f;  // 0..1
    float brakeInput = 0.0f;     // 0..1
    float steerInput = 0.0f;     // -1 (full left) .. 1 (full right)
    bool handbrakeInput = false;
    bool semiAutomaticGear = false;  // manual transmission: the gear box picks drive or reverse
    Direction direction = Direction::Drive;

    // Tuning (scene data).
    std::string displayName;
    float massKg = 1200.0f;
    float powerKw = 70.0f;
    float topSpeedKmh = 160.0f;
    float grip = 1.0f;              // tyre friction factor
    float brakeForce = 8000.0f;     // newtons at full brake
    float length = 4.0f;            // metres
    float width = 1.75f;
    float height = 1.45f;
    float wheelbase = 2.5f;
    float maxSteerDegrees = 35.0f;

    // Readouts, written by the physics world.
    float speedMetresPerSecond = 0.0f;  // signed along the vehicle's forward axis
    float engineRpm = 800.0f;
    int gear = 1;  // -1 reverse, 0 neutral, 1.. forward gears

    // Shown speed in the package's unit.
    float displaySpeed() const;
    void clearInputs() {
        throttleInput = 0.0f;
        brakeInput = 0.0f;
        steerInput = 0.0f;
        handbrakeInput = false;
    }
};

}  // namespace vehicle
