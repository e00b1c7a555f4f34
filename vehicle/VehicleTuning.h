#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenefile/RecordFields.h"

namespace vehicle {

// Which wheels the engine drives (the values of the game's eVehicleDriveControls).
enum class DriveWheels { Rear = 0, Front = 1, All = 2 };

// The tuning of one vehicle, in real units: the one home of these figures (the controller holds one, the
// drivetrain is built from it). The preset table holds the garage's vehicles; a scene picks one by name
// with the controller's "preset" field, or writes the figures as the controller's "tuning" record.
struct VehicleTuning {
    std::string preset;
    std::string displayName;
    float massKg = 1200.0f;
    float powerKw = 70.0f;
    float topSpeedKmh = 160.0f;
    float grip = 1.0f;
    float brakeForce = 8000.0f;
    float length = 4.0f;
    float width = 1.75f;
    float height = 1.45f;
    float wheelbase = 2.5f;
    float maxSteerDegrees = 35.0f;
    float wheelRadius = 0.32f;
    DriveWheels driveWheels = DriveWheels::Front;
    float reverseTopSpeedKmh = 25.0f;

    // The scene-file record (every figure but the preset's name).
    static void describeFields(engine::RecordFields<VehicleTuning>& f);

    // Kerb-to-kerb turning circle in metres, from wheelbase, track and steering lock.
    float turningCircle() const;
    // Braking deceleration at full brake, metres per second squared.
    float brakeDeceleration() const { return brakeForce / massKg; }
    // Share of the weight on the driven wheels: 0.5 with two-wheel drive, 1 with all-wheel drive.
    float drivenShare() const { return driveWheels == DriveWheels::All ? 1.0f : 0.5f; }
    // Where the driver's eyes are, in the vehicle's frame ("drivercam").
    glm::vec3 driverCameraPosition() const;

    static const std::vector<VehicleTuning>& presets();
    static const VehicleTuning* findPreset(std::string_view name);
};

}  // namespace vehicle
