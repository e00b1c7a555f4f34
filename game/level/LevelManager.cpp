#include "game/level/LevelManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/ChosenMode.h"
#include "game/level/StoredChoice.h"
#include "game/level/VehiclePlacement.h"

namespace game {

void LevelManager::onEnable() {
    EventManager::SwitchVehicleControlsEvent.Subscribe(this, &LevelManager::GetVehiclePos);
}

void LevelManager::onDisable() {
    EventManager::SwitchVehicleControlsEvent.Unsubscribe(this, &LevelManager::GetVehiclePos);
}

void LevelManager::onStart() {
    engine().time().timeScale = 1.0f;
    EventManager::SetModeStateEvent.Raise(ChosenMode::Get());
    if (engine::SceneObject* layout = CurrentLayout()) {
        layout->parent()->setActive(true);
        layout->setActive(true);
    }
}

void LevelManager::GetVehiclePos(engine::SceneObject* vehicle) {
    engine::SceneObject* layout = CurrentLayout();
    engine::SceneObject* marker = layout ? layout->findChild("vehiclepos") : nullptr;
    if (!marker || !vehicle) {
        engine().log().info("LevelManager: no \"vehiclepos\" start marker in the current layout");
        return;
    }
    Constants::lastCheckpoint = marker;
    VehiclePlacement::MoveTo(*vehicle, *marker);
}

engine::SceneObject* LevelManager::CurrentLayout() {
    const int levelno = engine().prefs().getInt(keys::levelno, 0);
    return StoredChoice::Layout(engine().log(), object(), ChosenMode::Get(), levelno);
}

}  // namespace game
