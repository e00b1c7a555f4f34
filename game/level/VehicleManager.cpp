/*
 * Drives the played vehicle from events: the stored index is announced at start, comes back
 * through this component's own subscription, and selects the vehicle to activate. Pause and
 * outcome events then switch its audio group, which VehicleAudio looks up and caches. A reset
 * freezes the vehicle and moves it, and a delayed Resume releases it and announces the end of the
 * pause.
 */
#include "game/level/VehicleManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ChosenMode.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/LevelOutcomeGuard.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/Tags.h"
#include "game/level/StoredChoice.h"
#include "game/level/VehiclePlacement.h"
#include "vehicle/VehicleController.h"

namespace game {

void VehicleManager::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleEvent, this, &VehicleManager::SetVehicleControls);
    subscriptions_.add(EventManager::ResetVehicleEvent, this, &VehicleManager::ResetVehicle);
    subscriptions_.add(EventManager::GamePauseEvent, this, &VehicleManager::PauseVehicleSound);
    subscriptions_.add(EventManager::GameCrashedEvent, this, &VehicleManager::PauseVehicleSound);
    subscriptions_.add(EventManager::GameCompleteEvent, this, &VehicleManager::PauseVehicleSounds);
    subscriptions_.add(EventManager::GameFailEvent, this, &VehicleManager::PauseVehicleSounds);
    subscriptions_.add(EventManager::GameTimeUpEvent, this, &VehicleManager::PauseVehicleSounds);
}

void VehicleManager::onDisable() {
    subscriptions_.clear();
}

void VehicleManager::onStart() {
    // Relies on onEnable having subscribed SetVehicleControls: this raise is what sets
    // currentVehicle, which VehicleAudio then reads.
    EventManager::SwitchVehicleEvent.Raise(engine().prefs().getInt(keys::vehicleno, 0));
    VehicleAudio();
}

void VehicleManager::SetVehicleControls(int vehiclenum) {
    engine().log().info("Vehicle manager");
    engine::SceneObject* vehicle =
        Vehicles ? StoredChoice::Child(engine().log(), "vehicleno", *Vehicles, vehiclenum, 0) : nullptr;
    // With no container, or an empty one, the previous vehicle stays current and nothing is
    // announced.
    if (!vehicle) {
        return;
    }
    currentVehicle = vehicle;
    currentVehicle->setTag(tags::Player);
    // Enabling the vehicle's own components subscribes them before the announcements below.
    currentVehicle->setActive(true);
    EventManager::SwitchVehicleControlsEvent.Raise(currentVehicle);
    EventManager::SetModeStateEvent.Raise(ChosenMode::Get());
    invoke([this] { VehicleAudio(); }, 0.1f);
}

void VehicleManager::ResetVehicle() {
    // A continue begins a new attempt: its outcome is still to be decided.
    LevelOutcomeGuard::BeginNextAttempt();
    if (!currentVehicle) {
        return;
    }
    // Kinematic keeps forces and gravity from moving the body between the placement and Resume;
    // the inputs are zeroed so that no old throttle or steering is left on the controller.
    if (auto* body = currentVehicle->getComponent<engine::Rigidbody>()) {
        body->setKinematic(true);
    }
    if (auto* controller = currentVehicle->getComponent<vehicle::VehicleController>()) {
        controller->throttleInput = 0.0f;
        controller->steerInput = 0.0f;
    }
    if (engine::SceneObject* restartPoint = Constants::lastCheckpoint.get()) {
        VehiclePlacement::MoveTo(*currentVehicle, *restartPoint);
    } else {
        warnAboutData("VehicleManager: no restart point to reset the vehicle to");
    }
    // Scheduled even when no restart point was found, since Resume is what makes the body dynamic
    // again.
    invoke([this] { Resume(); }, 1.0f);
}

void VehicleManager::Resume() {
    if (currentVehicle) {
        if (auto* body = currentVehicle->getComponent<engine::Rigidbody>()) {
            body->setKinematic(false);
        }
    }
    // This also reaches PauseVehicleSound, which turns the audio group silenced by a crash back on
    // if the sound setting is not 0.
    EventManager::GamePauseEvent.Raise(false);
}

void VehicleManager::VehicleAudio() {
    vehicleAllAudioSources = currentVehicle ? currentVehicle->findChild("All Audio Sources") : nullptr;
    // Only switches off: a nonzero setting leaves the group as it is. A missing key reads as 0 and
    // so counts as sound off.
    if (engine().prefs().getInt(keys::sound, 0) == 0) {
        SetAudioActive(false);
    }
}

void VehicleManager::PauseVehicleSound(bool ispause) {
    if (ispause) {
        SetAudioActive(false);
    } else if (engine().prefs().getInt(keys::sound, 0) != 0) {
        SetAudioActive(true);
    }
}

void VehicleManager::PauseVehicleSounds() {
    SetAudioActive(false);
}

void VehicleManager::SetAudioActive(bool active) {
    if (vehicleAllAudioSources) {
        vehicleAllAudioSources->setActive(active);
    }
}

}  // namespace game
