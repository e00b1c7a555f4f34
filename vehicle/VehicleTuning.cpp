#include "vehicle/VehicleTuning.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace vehicle {
namespace {

// The garage's vehicles, in garage order, as data/vehicles.json has them (built in by CMake).
constexpr const char* kPresetsJson =
#include "vehicle/VehiclePresets.inc"
    ;

DriveWheels driveWheelsNamed(const std::string& name) {
    static const std::pair<const char*, DriveWheels> table[] = {
        {"rear", DriveWheels::Rear}, {"front", DriveWheels::Front}, {"all", DriveWheels::All}};
    for (const auto& [n, wheels] : table) {
        if (name == n) {
            return wheels;
        }
    }
    assert(false && "data/vehicles.json: driveWheels is rear, front or all");
    return DriveWheels::Front;
}

VehicleTuning presetFrom(const nlohmann::json& j) {
    VehicleTuning t;
    t.preset = j.at("preset").get<std::string>();
    t.displayName = j.at("displayName").get<std::string>();
    t.massKg = j.at("massKg").get<float>();
    t.powerKw = j.at("powerKw").get<float>();
    t.topSpeedKmh = j.at("topSpeedKmh").get<float>();
    t.grip = j.at("grip").get<float>();
    t.brakeForce = j.at("brakeForce").get<float>();
    t.length = j.at("length").get<float>();
    t.width = j.at("width").get<float>();
    t.height = j.at("height").get<float>();
    t.wheelbase = j.at("wheelbase").get<float>();
    t.maxSteerDegrees = j.at("maxSteerDegrees").get<float>();
    t.wheelRadius = j.at("wheelRadius").get<float>();
    t.driveWheels = driveWheelsNamed(j.at("driveWheels").get<std::string>());
    t.reverseTopSpeedKmh = j.at("reverseTopSpeedKmh").get<float>();
    return t;
}

// The presets are part of the program: a fault in them is the build's, so it fails loudly at first use.
std::vector<VehicleTuning> makePresets() {
    const nlohmann::json document = nlohmann::json::parse(kPresetsJson);
    std::vector<VehicleTuning> presets;
    for (const auto& j : document.at("presets")) {
        presets.push_back(presetFrom(j));
    }
    return presets;
}

}  // namespace

float VehicleTuning::turningCircle() const {
    const float lock = std::max(maxSteerDegrees, 1.0f) * 3.14159265f / 180.0f;
    const float rearAxleRadius = wheelbase / std::tan(lock);
    const float outerFront = std::hypot(rearAxleRadius + 0.5f * width, wheelbase);
    return 2.0f * outerFront;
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
