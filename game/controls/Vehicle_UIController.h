#pragma once

#include <optional>

#include "engine/Component.h"
#include "game/core/Enumerations.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}
namespace vehicle {
class VehicleController;
}

namespace game {

// Bridges the stored driving settings and the in-level control buttons to the vehicle package: at level
// start it applies and announces the steering input and the transmission; buttons cycle both at run time
// (not stored) and relay the engine button.
class Vehicle_UIController : public engine::Component {
  public:
    vehicle::VehicleController* carControlScript = nullptr;  // the vehicle announced last
    int steerCount = 0;                                      // eSteerControlType, 1 to 3
    eVehicleTransmitionType vehicleTransmisionType{};        // 0 until the run-time toggle is used
    int count = 0;                                           // run-time toggle: 1 Automatic, 2 Manual

    void EngineStart(bool show);
    void SwitchSteerControl();
    void ChangeVehicleTransmision();
    void ChangeSteerControlRuntime(eSteerControlType type);
    void ChangeVehicleTransmisionType(eVehicleTransmitionType type);

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

  private:
    void SetUIControl(engine::SceneObject* vehicle);

    // The start-up's semi-automatic flag when it ran before any vehicle was announced: the first vehicle
    // announced takes it, so the scene's order of start steps does not decide the vehicle's gear box.
    std::optional<bool> semiAutomaticForFirstVehicle_;
    bool vehicleAnnounced_ = false;
    Subscriptions subscriptions_;
};

}  // namespace game
