/*
 * Provides the single process-wide instance of each in-level signal, through which senders and
 * receivers meet without knowing each other. Each list starts empty, and raising a signal without
 * handlers does nothing. Handlers run inside the raise, so their effects are in place when the
 * sender continues.
 */
#include "game/core/EventManager.h"

namespace game {

// Constant-initialised, so a signal is usable before any dynamic initialiser runs.
constinit Signal<eVehicleTransmitionType> EventManager::VehicleTransmitionTypeEvent;
constinit Signal<bool> EventManager::StartEngineEvent;
constinit Signal<int> EventManager::SwitchVehicleEvent;
// The payload may be null: Vehicle_UIController then holds no vehicle.
constinit Signal<engine::SceneObject*> EventManager::SwitchVehicleControlsEvent;
constinit Signal<eSteerControlType> EventManager::SwitchSteerControlEvent;
constinit Signal<engine::SceneObject*> EventManager::MiniMapTargetEvent;
constinit Signal<eModeState> EventManager::SetModeStateEvent;
constinit Signal<int> EventManager::CameraSettingEvent;
constinit Signal<bool> EventManager::GamePauseEvent;
constinit Signal<> EventManager::GameCompleteEvent;
constinit Signal<> EventManager::GameFailEvent;
constinit Signal<> EventManager::GameTimeUpEvent;
constinit Signal<bool> EventManager::GameCrashedEvent;
constinit Signal<bool> EventManager::RateUSEvent;
// The text travels by reference, so a handler that needs it after the raise must copy it.
constinit Signal<bool, const std::string&> EventManager::ObjectiveDialogeEvent;
constinit Signal<> EventManager::LevelCompleteCamEvent;
constinit Signal<> EventManager::ClickSoundEvent;
constinit Signal<bool> EventManager::ParkingBarActiveEvent;
constinit Signal<float> EventManager::ParkingBarProgressEvent;
constinit Signal<bool> EventManager::SetWrongWayParking;
constinit Signal<int> EventManager::SetScoreTextEvent;
constinit Signal<> EventManager::ResetVehicleEvent;
constinit Signal<> EventManager::CheckPointPickEvent;
constinit Signal<bool> EventManager::ManualGearChangeEvent;
constinit Signal<eSpeedoMeterUnitType> EventManager::SpeedoMeterEvent;
constinit Signal<bool> EventManager::CheckPointsCompleteStatusEvent;

}  // namespace game
