#pragma once

// Level scene layout. LevelManager's object is the root of every level, and ParkingDetectionScript's
// `levelManager` field names the same object: root / mode group (child modeSelectionState - 1: 0 day,
// `Beginner`; 1 night, `Advanced`) / layout (child "levelno" - 1) holding "vehiclepos", "checkpoints",
// "Parking" and the level's course. Groups and layouts start inactive; at level start only the chosen group
// and, in it, the chosen layout are activated, so only the current level's and mode's volumes are live.

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// Turns the stored level and the chosen mode into the live layout, and puts the announced vehicle on that
// layout's start marker, which becomes the first restart point.
class LevelManager : public engine::Component {
  public:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

  private:
    void GetVehiclePos(engine::SceneObject* vehicle);
    // Looked up afresh by index each time, so the start steps of the scene may run in any order.
    engine::SceneObject* CurrentLayout();
    void BookPlayedLevel(const engine::SceneObject& layout);
    Subscriptions subscriptions_;
};

}  // namespace game
