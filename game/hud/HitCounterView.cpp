/*
 * Reacts to two events: a mode change shows or hides the countedOnly parts, and a hurdle hit
 * brings up the popup.
 */
#include "game/hud/HitCounterView.h"

#include "engine/SceneObject.h"
#include "engine/ui/UiComponents.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"

namespace game {

void HitCounterView::onEnable() {
    subscriptions_.add(EventManager::SetModeStateEvent, this, &HitCounterView::SetMode);
    subscriptions_.add(PlayerAidEvents::HurdleHitEvent, this, &HitCounterView::PopUp);
}

// The hit count is not used; each raise of the event pops up once.
void HitCounterView::PopUp(int) {
    if (!popup) {
        return;
    }
    popup->setActive(true);
    // A popup still up from the last hit is already active, so the explicit restart is what
    // replays it.
    if (auto* animation = popup->getComponent<engine::OneShotAnimation>()) {
        animation->restart();
    }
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
