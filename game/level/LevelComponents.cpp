/*
 * Makes the level scene's component classes known to a component registry under string names. An
 * entry pairs a name with a class and may add member fields and operations that can then be
 * reached by name too. The lists hold what is supplied or called from outside; state that a
 * component works out for itself, such as the parking counter, is left out. The names are plain
 * strings, so renaming a C++ member does not change the name it is registered under.
 */
#include "game/level/LevelComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Constants.h"
#include "game/level/CameraControler.h"
#include "game/level/CheckPointsScript.h"
#include "game/level/Game_EndStatus_Manager.h"
#include "game/level/LevelManager.h"
#include "game/level/MapManager.h"
#include "game/level/ModeManager.h"
#include "game/level/ParkingDetectionScript.h"
#include "game/level/Timer.h"
#include "game/level/VehicleInputHandler.h"
#include "game/level/VehicleManager.h"
#include "vehicle/MiniMap.h"

namespace game {

void registerLevelComponents(engine::ComponentRegistry& r) {
    // The level attempt's shared state; it resets when the level scene wakes, before any start step.
    r.add<Constants>("Constants");
    r.add<LevelManager>("LevelManager");
    r.add<VehicleManager>("VehicleManager")
        .field("Vehicles", &VehicleManager::Vehicles)
        .field("currentVehicle", &VehicleManager::currentVehicle)
        .operation("SetVehicleControls", &VehicleManager::SetVehicleControls)
        .operation("ResetVehicle", &VehicleManager::ResetVehicle);
    r.add<VehicleInputHandler>("VehicleInputHandler");
    // SetMode is also the handler of the mode signal, so the operation and the signal do the same
    // work: look up the layout and mark its first checkpoint.
    r.add<ParkingDetectionScript>("ParkingDetectionScript")
        .field("levelManager", &ParkingDetectionScript::levelManager)
        .field("currentMaterial", &ParkingDetectionScript::currentMaterial)
        .field("defaultMaterial", &ParkingDetectionScript::defaultMaterial)
        .field("hitCountText", &ParkingDetectionScript::hitCountText)
        .field("checkPointCounter", &ParkingDetectionScript::checkPointCounter)
        .operation("SetMode", &ParkingDetectionScript::SetMode);
    r.add<CheckPointsScript>("CheckPointsScript").field("particles", &CheckPointsScript::particles);
    // levelsMin and levelsSec are read in parallel at level - 1, so level 3 takes entry 2 of both;
    // if either list is too short, LevelRecord gets a limit of 0.
    r.add<Timer>("Timer")
        .field("time", &Timer::time)
        .field("controls", &Timer::controls)
        .field("levelsMin", &Timer::levelsMin)
        .field("levelsSec", &Timer::levelsSec)
        .field("parDay", &Timer::parDay)
        .field("parNight", &Timer::parNight);
    r.add<Game_EndStatus_Manager>("Game_EndStatus_Manager");
    r.add<CameraControler>("CameraControler")
        .operation("ChangeCamera", &CameraControler::ChangeCamera)
        .operation("ChangeOnLevelComplete", &CameraControler::ChangeOnLevelComplete);
    r.add<ModeManager>("ModeManager")
        .field("DayModeSkyBox", &ModeManager::DayModeSkyBox)
        .field("NightModeSkyBox", &ModeManager::NightModeSkyBox)
        .field("DaySkyColor", &ModeManager::DaySkyColor)
        .field("NightSkyColor", &ModeManager::NightSkyColor)
        .field("directionalLight", &ModeManager::directionalLight);
    // This operation and the manager's two event subscriptions end in the same SetTarget, where an
    // unset miniMap makes the call do nothing.
    r.add<MapManager>("MapManager")
        .field("miniMap", &MapManager::miniMap)
        .operation("SetTarget", &MapManager::SetTarget);
}

}  // namespace game
