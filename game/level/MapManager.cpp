#include "game/level/MapManager.h"

#include "game/core/EventManager.h"
#include "vehicle/MiniMap.h"

namespace game {

// The vehicle announced for driving becomes the target too: the minimap's marker stands for the player, so
// it must sit on the player's car (the scene can only name objects that exist before the vehicle is chosen).
void MapManager::onEnable() {
    subscriptions_.add(EventManager::MiniMapTargetEvent, this, &MapManager::SetTarget);
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &MapManager::SetTarget);
}

void MapManager::onDisable() {
    subscriptions_.clear();
}

void MapManager::SetTarget(engine::SceneObject* target) {
    if (miniMap) {
        miniMap->setTarget(target);
    }
}

}  // namespace game
