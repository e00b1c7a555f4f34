/*
 * Switches the listed objects on when a mode event carries Advanced and off for other modes; until
 * one arrives they keep their state.
 */
#include "game/hud/HitCounterView.h"

#include "engine/SceneObject.h"
#include "game/core/EventManager.h"

namespace game {

void HitCounterView::onEnable() {
    subscriptions_.add(EventManager::SetModeStateEvent, this, &HitCounterView::SetMode);
}

void HitCounterView::onDisable() {
    subscriptions_.clear();
}

void HitCounterView::SetMode(eModeState mode) {
    for (engine::SceneObject* part : countedOnly) {
        if (part) {
            part->setActive(mode == eModeState::Advanced);
        }
    }
}

}  // namespace game
