#include "vehicle/VehicleController.h"

#include <cmath>

#include "vehicle/VehiclePhysicsSettings.h"

namespace vehicle {

float VehicleController::displaySpeed() const {
    const float kmh = std::abs(speedMetresPerSecond) * 3.6f;
    return VehiclePhysicsSettings::speedUnit == SpeedUnit::MilesPerHour ? kmh / 1.609344f : kmh;
}

}  // namespace vehicle
