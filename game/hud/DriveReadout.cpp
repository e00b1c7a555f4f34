/*
 * Reads the followed vehicle on each update and writes its speed, unit, gear and front wheel angle
 * to the HUD. The switch event supplies the vehicle; without one that has a VehicleController the
 * update returns early and the texts keep what they last showed. shownGear_ carries the gear from
 * one frame to the next, so the beep marks a change and not a state.
 */
#include "game/hud/DriveReadout.h"

#include <cmath>
#include <string>

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace game {
namespace {

// With the manual gearbox gear 0 shows as "0"; with the automatic one either the reverse direction
// or a negative gear is enough for "R".
std::string gearOf(const vehicle::VehicleController& car) {
    if (car.manualTransmission()) {
        return car.gear < 0 ? "R" : std::to_string(car.gear);
    }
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
    // Empty means no gear shown yet for this vehicle, so taking over one already in reverse does
    // not beep.
    shownGear_.clear();
}

void DriveReadout::onUpdate() {
    engine::SceneObject* player = vehicle_.get();
    const auto* car = player ? player->getComponent<vehicle::VehicleController>() : nullptr;
    if (!car) {
        return;
    }
    if (speedText) {
        speedText->text = std::to_string(static_cast<int>(std::lround(car->displaySpeed())));
    }
    if (unitText) {
        unitText->text =
            vehicle::VehiclePhysicsSettings::speedUnit == vehicle::SpeedUnit::MilesPerHour ? "mph" : "km/h";
    }
    ShowGear(gearOf(*car));
    ShowWheels(car->steerAngleDegrees, car->tuning.maxSteerDegrees);
}

void DriveReadout::ShowGear(const std::string& gear) {
    const bool reverse = gear == "R";
    if (gearText) {
        gearText->text = gear;
        gearText->color = reverse ? reverseTextColor : driveTextColor;
    }
    if (gearBack) {
        gearBack->color = reverse ? reverseColor : driveColor;
    }
    const bool selected = reverse && !shownGear_.empty() && shownGear_ != gear;
    if (selected && beeper && !reverseSound.empty() && engine().prefs().getInt(keys::sound, 0) == 1) {
        beeper->playOneShot(reverseSound);
    }
    // Must come after the comparison above, or the two gears would always match and the beep would
    // never sound.
    shownGear_ = gear;
}

void DriveReadout::ShowWheels(float degrees, float lock) const {
    if (wheelMarker) {
        // Signed share of full lock: 15 degrees of a 30 degree lock gives 0.5, so a travel of 60
        // puts the marker at x = 30. A lock of zero or less centres it instead of dividing by
        // zero.
        const float share = lock > 0.0f ? std::clamp(degrees / lock, -1.0f, 1.0f) : 0.0f;
        wheelMarker->anchoredPosition.x = share * wheelTravel;
    }
    if (wheelText) {
        char text[16];
        std::snprintf(text, sizeof text, "%d\u00b0", static_cast<int>(std::lround(std::abs(degrees))));
        wheelText->text = text;
    }
}

}  // namespace game
