#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}
namespace vehicle {
class ChaseCamera;
}

namespace game {

// Drives the level's view through the chase camera: follows the announced vehicle, cycles third-person,
// driver and orbit views on the camera button, and hands the chase camera to the completion view near the
// finish.
class CameraControler : public engine::Component {
  public:
    engine::SceneObject* playerCamPos = nullptr;  // the vehicle's "drivercam"
    int count = 0;                                // 0 third person, 1 driver, 2 orbit
    engine::SceneObject* levelCompCam = nullptr;  // the object tagged "levelcompcam"

    void ChangeCamera();
    void ChangeOnLevelComplete();

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

  private:
    engine::Routine FindLevelCompCam();
    void DefaultCameraPos(engine::SceneObject* player);
    void CameraPos(int index);
    vehicle::ChaseCamera* Chase() const;
    Subscriptions subscriptions_;
};

}  // namespace game
