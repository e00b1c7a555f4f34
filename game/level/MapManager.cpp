#include "game/level/MapManager.h"

#include "game/core/EventManager.h"
#include "vehicle/MiniMap.h"

namespace game {

void MapManager::onEnable() {
    EventManager::MiniMapTargetEvent.Subscribe(this, &MapManager::SetTarget);
}

void MapManager::onDisable() {
    EventManager::MiniMapTargetEvent.Unsubscribe(this, &MapManager::SetTarget);
}

void MapManager::SetTarget(engine::SceneObject* target) {
    if (miniMap) {
        miniMap->setTarget(target);
    }
}

}  // namespace game
