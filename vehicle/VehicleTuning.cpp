#include "vehicle/VehicleTuning.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

// The garage's vehicles, in garage order. Sizes, masses and powers of real cars of each kind; brake
// forces give 6-9 m/s^2; steering locks give a 10-12 m turning circle.
std::vector<VehicleTuning> makePresets() {
    std::vector<VehicleTuning> t(6);
    //       preset       name             kg     kW    km/h   grip  brake N  len  wid   hgt   wb    lock  r
    //       drive               reverse km/h
    t[0] = {"hatchback", "Hatchback",        1100, 70, 170, 1.00f, 7500, 3.9f, 1.70f, 1.48f, 2.45f, 34,
            0.30f,       DriveWheels::Front, 25};
    t[1] = {"saloon", "Saloon",           1450, 110, 205, 1.00f, 10000, 4.7f, 1.80f, 1.45f, 2.80f, 35,
            0.32f,    DriveWheels::Front, 25};
    t[2] = {"suv", "SUV", 1950,  150,   200, 0.95f, 12500,
            4.8f,  1.95f, 1.75f, 2.85f, 35,  0.36f, DriveWheels::All,
            25};
    t[3] = {"van", "Delivery Van",     2000, 100, 160, 0.90f, 12000, 5.4f, 2.00f, 2.30f, 3.30f, 40,
            0.35f, DriveWheels::Front, 25};
    t[4] = {"pickup", "Pickup",          2100, 180, 180, 0.90f, 13000, 5.3f, 2.00f, 1.85f, 3.20f, 38,
            0.38f,    DriveWheels::Rear, 25};
    t[5] = {"coupe", "Sports Coupe",    1400, 250, 260, 1.15f, 12500, 4.4f, 1.85f, 1.30f, 2.55f, 34,
            0.33f,   DriveWheels::Rear, 25};
    return t;
}

}  // namespace

float VehicleTuning::turningCircle() const {
    const float lock = std::max(maxSteerDegrees, 1.0f) * 3.14159265f / 180.0f;
    const float rearAxleRadius = wheelbase / std::tan(lock);
    const float outerFront = std::hypot(rearAxleRadius + 0.5f * width, wheelbase);
    return 2.0f * outerFront;
}

glm::vec3 VehicleTuning::garageBars() const {
    const float speed = std::clamp(topSpeedKmh / 270.0f, 0.0f, 1.0f);
    const float handling = std::clamp(
        grip * 0.55f + (12.5f - turningCircle()) * 0.12f + (2000.0f - massKg) / 4000.0f, 0.0f, 1.0f);
    const float brake = std::clamp(brakeDeceleration() / 10.0f, 0.0f, 1.0f);
    return {speed, handling, brake};
}

glm::vec3 VehicleTuning::driverCameraPosition() const {
    // Left-hand drive: the driver sits left of the centre line, eyes a little below the roof.
    return {-0.22f * width, height - 0.32f, -0.05f * length};
}

const std::vector<VehicleTuning>& VehicleTuning::presets() {
    static const std::vector<VehicleTuning> table = makePresets();
    return table;
}

const VehicleTuning* VehicleTuning::findPreset(std::string_view name) {
    const auto& table = presets();
    auto it =
        std::find_if(table.begin(), table.end(), [name](const VehicleTuning& t) { return t.preset == name; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace vehicle
