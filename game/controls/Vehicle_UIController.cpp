/*
 * Turns steering and transmission choices into the flags the vehicle package holds. A choice
 * travels as a signal: start-up and the cycling buttons raise it, and this component's own
 * handlers look the type up in a table and write the flags. The handlers are subscribed in
 * onEnable, so that has to run before onStart for the start-up choices to arrive here. The
 * semi-automatic flag belongs to one vehicle's controller and is held back while no vehicle has
 * been announced.
 */
#include "game/controls/Vehicle_UIController.h"

#include <array>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "game/controls/TiltCentre.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/StoredEnumeration.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace game {
namespace {

constexpr int kDefaultSteering = static_cast<int>(eSteerControlType::SteeringButton);
constexpr int kDefaultTransmission = static_cast<int>(eVehicleTransmitionType::Automatic);

struct SteeringSetting {
    eSteerControlType type;
    bool steerWithWheel;
    bool steerWithAccelerometer;
};
// Steering by buttons has no flag of its own: it is the row with both flags off.
constexpr std::array<SteeringSetting, 3> kSteering{{
    {eSteerControlType::SteeringWheel, true, false},
    {eSteerControlType::SteeringButton, false, false},
    {eSteerControlType::SteeringTilt, false, true},
}};

struct TransmissionSetting {
    eVehicleTransmitionType type;
    bool automaticGearShifting;
    bool semiAutomaticGear;
};
// The two flags go to different places: automatic shifting is class-wide, the semi-automatic gear
// is set on the announced vehicle's controller.
constexpr std::array<TransmissionSetting, 2> kTransmissions{{
    {eVehicleTransmitionType::Manual, false, true},
    {eVehicleTransmitionType::Automatic, true, false},
}};

// These lists must match the enumerators, the table rows above and the wrap limits 3 and 2 in the
// two cycling methods.
constexpr std::initializer_list<int> kSteeringTypes = {1, 2, 3};
constexpr std::initializer_list<int> kTransmissionTypes = {1, 2};

}  // namespace

void Vehicle_UIController::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &Vehicle_UIController::SetUIControl);
    subscriptions_.add(EventManager::SwitchSteerControlEvent, this,
                       &Vehicle_UIController::ChangeSteerControlRuntime);
    subscriptions_.add(EventManager::VehicleTransmitionTypeEvent, this,
                       &Vehicle_UIController::ChangeVehicleTransmisionType);
}

void Vehicle_UIController::onDisable() {
    subscriptions_.clear();
}

void Vehicle_UIController::onStart() {
    engine::Preferences& prefs = engine().prefs();
    // A stored value that names no steering type or transmission counts as absent: the default is stored.
    const int steering = StoredEnumeration::ReadOrStoreDefault(prefs, keys::SteeringControlType,
                                                               kSteeringTypes, kDefaultSteering);
    EventManager::SwitchSteerControlEvent.Raise(static_cast<eSteerControlType>(steering));
    // Lets the button go on from the stored type: after a stored 2 the first press gives 3.
    steerCount = steering;
    const int transmission = StoredEnumeration::ReadOrStoreDefault(prefs, keys::transmision,
                                                                   kTransmissionTypes, kDefaultTransmission);
    EventManager::VehicleTransmitionTypeEvent.Raise(static_cast<eVehicleTransmitionType>(transmission));
    vehicle::VehiclePhysicsSettings::tiltSensitivity =
        prefs.getFloat(keys::tiltsensitivity, keys::tiltsensitivityDefault);
    vehicle::VehiclePhysicsSettings::tiltCentre = TiltCentre::Stored(prefs);
    // Any stored value other than MPH (2) selects kilometres per hour.
    vehicle::VehiclePhysicsSettings::speedUnit =
        prefs.getInt(keys::metrics) == static_cast<int>(eSpeedoMeterUnitType::MPH)
            ? vehicle::SpeedUnit::MilesPerHour
            : vehicle::SpeedUnit::KilometresPerHour;
    // The run-time toggle numbers its states as the enumeration does, so the stored value can be
    // taken over directly.
    count = transmission;
}

void Vehicle_UIController::SetUIControl(engine::SceneObject* vehicle) {
    engine().log().info("set ui controls");
    carControlScript = vehicle ? vehicle->getComponent<vehicle::VehicleController>() : nullptr;
    // Only the first announcement can take the held flag. It is dropped below even if that
    // announcement brought no controller, so a later vehicle keeps its own setting until the next
    // transmission signal.
    if (carControlScript && semiAutomaticForFirstVehicle_ && !vehicleAnnounced_) {
        carControlScript->semiAutomaticGear = *semiAutomaticForFirstVehicle_;
    }
    semiAutomaticForFirstVehicle_.reset();
    vehicleAnnounced_ = true;
}

// A type without a row in the table leaves both flags as they were.
void Vehicle_UIController::ChangeSteerControlRuntime(eSteerControlType type) {
    for (const auto& setting : kSteering) {
        if (setting.type == type) {
            vehicle::VehiclePhysicsSettings::steerWithWheel = setting.steerWithWheel;
            vehicle::VehiclePhysicsSettings::steerWithAccelerometer = setting.steerWithAccelerometer;
        }
    }
}

void Vehicle_UIController::ChangeVehicleTransmisionType(eVehicleTransmitionType type) {
    for (const auto& setting : kTransmissions) {
        if (setting.type != type) {
            continue;
        }
        vehicle::VehiclePhysicsSettings::automaticGearShifting = setting.automaticGearShifting;
        // With no controller, the flag is held only before the first announcement; after that it
        // is dropped, while the class-wide shifting flag has already changed.
        if (carControlScript) {
            carControlScript->semiAutomaticGear = setting.semiAutomaticGear;
        } else if (!vehicleAnnounced_) {
            semiAutomaticForFirstVehicle_ = setting.semiAutomaticGear;
        }
    }
}

void Vehicle_UIController::EngineStart(bool show) {
    EventManager::StartEngineEvent.Raise(show);
    EventManager::ClickSoundEvent.Raise();
}

void Vehicle_UIController::SwitchSteerControl() {
    // Cycles 1, 2, 3, 1; from the initial 0 the first press gives 1.
    steerCount = steerCount >= 3 ? 1 : steerCount + 1;
    EventManager::SwitchSteerControlEvent.Raise(static_cast<eSteerControlType>(steerCount));
}

void Vehicle_UIController::ChangeVehicleTransmision() {
    // Alternates between 1 and 2, so after a stored Automatic (1) the first press gives Manual.
    // The raised signal brings the change back to ChangeVehicleTransmisionType, which applies it.
    count = count >= 2 ? 1 : count + 1;
    if (count == 1) {
        vehicleTransmisionType = eVehicleTransmitionType::Automatic;
    } else if (count == 2) {
        vehicleTransmisionType = eVehicleTransmitionType::Manual;
    }
    EventManager::VehicleTransmitionTypeEvent.Raise(vehicleTransmisionType);
}

}  // namespace game
