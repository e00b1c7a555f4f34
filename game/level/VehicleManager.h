#pragma once

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// Activates the stored vehicle, tags it "Player" and announces it with the chosen mode; switches the
// vehicle's audio group with pause, outcome and the "sound" setting; puts the vehicle back on the restart
// point when the player continues after a crash.
class VehicleManager : public engine::Component {
  public:
    // Container of the vehicles, in garage order, all inactive in the scene.
    engine::SceneObject* Vehicles = nullptr;
    engine::SceneObject* currentVehicle = nullptr;

    void SetVehicleControls(int vehiclenum);
    void ResetVehicle();

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

  private:
    void VehicleAudio();
    void Resume();
    void PauseVehicleSound(bool ispause);
    void PauseVehicleSounds();
    void SetAudioActive(bool active);

    engine::SceneObject* vehicleAllAudioSources = nullptr;
    Subscriptions subscriptions_;
};

}  // namespace game
