/*
 * Copies the followed vehicle's speed, unit and gear into the HUD texts each frame. The vehicle
 * arrives by event and its reference is resolved again on every update; while that yields no
 * vehicle controller, the texts keep their last content.
 */
#include "game/hud/DriveReadout.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiComponents.h"
#include "game/core/EventManager.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace game {
namespace {

std::string gearOf(const vehicle::VehicleController& car) {
    if (car.manualTransmission()) {
        return car.gear < 0 ? "R" : std::to_string(car.gear);
    }
    // The conditional binds loosest, so either a reverse direction or a negative gear gives R;
    // gear 0 going forward shows D here but "0" with the manual gearbox.
    return car.direction == vehicle::VehicleController::Direction::Reverse || car.gear < 0 ? "R" : "D";
}

}  // namespace

void DriveReadout::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &DriveReadout::FollowVehicle);
}

void DriveReadout::onDisable() {
    subscriptions_.clear();
}

void DriveReadout::FollowVehicle(engine::SceneObject* vehicle) {
    vehicle_ = vehicle;
}

void DriveReadout::onUpdate() {
    engine::SceneObject* player = vehicle_.get();
    const auto* car = player ? player->getComponent<vehicle::VehicleController>() : nullptr;
    if (!car) {
        return;
    }
    if (speedText) {
        // Rounds before the cast, which alone would cut 49.6 down to 49.
        speedText->text = std::to_string(static_cast<int>(std::lround(car->displaySpeed())));
    }
    if (unitText) {
        unitText->text =
            vehicle::VehiclePhysicsSettings::speedUnit == vehicle::SpeedUnit::MilesPerHour ? "mph" : "km/h";
    }
    if (gearText) {
        gearText->text = gearOf(*car);
    }
}

}  // namespace game
