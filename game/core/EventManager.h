#pragma once

#include <string>

#include "engine/Component.h"
#include "game/core/Enumerations.h"
#include "game/core/Signal.h"

namespace engine {
class SceneObject;
}

namespace game {

// The in-level signals (and the click sound, which the menu raises too). Class-wide only: an instance may
// sit in a scene and does nothing.
class EventManager : public engine::Component {
  public:
    static Signal<eVehicleTransmitionType> VehicleTransmitionTypeEvent;
    static Signal<bool> StartEngineEvent;
    static Signal<int> SwitchVehicleEvent;
    static Signal<engine::SceneObject*> SwitchVehicleControlsEvent;
    static Signal<eSteerControlType> SwitchSteerControlEvent;
    static Signal<engine::SceneObject*> MiniMapTargetEvent;
    static Signal<eModeState> SetModeStateEvent;
    static Signal<int> CameraSettingEvent;
    static Signal<bool> GamePauseEvent;
    static Signal<> GameCompleteEvent;
    static Signal<> GameFailEvent;
    static Signal<> GameTimeUpEvent;
    static Signal<bool> GameCrashedEvent;
    static Signal<bool> RateUSEvent;
    static Signal<bool, const std::string&> ObjectiveDialogeEvent;
    static Signal<> LevelCompleteCamEvent;
    static Signal<> ClickSoundEvent;
    static Signal<bool> ParkingBarActiveEvent;
    static Signal<float> ParkingBarProgressEvent;
    static Signal<bool> SetWrongWayParking;
    static Signal<int> SetScoreTextEvent;
    static Signal<> ResetVehicleEvent;
    static Signal<> CheckPointPickEvent;
    // Declared vocabulary that nothing raises or handles.
    static Signal<bool> ManualGearChangeEvent;
    static Signal<eSpeedoMeterUnitType> SpeedoMeterEvent;
    static Signal<bool> CheckPointsCompleteStatusEvent;
};

}  // namespace game
