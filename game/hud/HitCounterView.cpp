#include "game/hud/HitCounterView.h"

#include "engine/SceneObject.h"
#include "game/core/EventManager.h"

namespace game {

void HitCounterView::onEnable() {
    EventManager::SetModeStateEvent.Subscribe(this, &HitCounterView::SetMode);
}

void HitCounterView::onDisable() {
    EventManager::SetModeStateEvent.Unsubscribe(this, &HitCounterView::SetMode);
}

void HitCounterView::SetMode(eModeState mode) {
    for (engine::SceneObject* part : countedOnly) {
        if (part) {
            part->setActive(mode == eModeState::Advanced);
        }
    }
}

}  // namespace game
