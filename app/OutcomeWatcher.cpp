/*
 * Turns three events of the game's bus into one text; the first is kept until cleared, so a later
 * event cannot replace it.
 */
#include "app/OutcomeWatcher.h"

#include "game/core/EventManager.h"

namespace app {

OutcomeWatcher::OutcomeWatcher() {
    subscriptions_.add(game::EventManager::GameCompleteEvent, this, &OutcomeWatcher::Won);
    subscriptions_.add(game::EventManager::GameFailEvent, this, &OutcomeWatcher::Failed);
    subscriptions_.add(game::EventManager::GameTimeUpEvent, this, &OutcomeWatcher::TimeUp);
}

void OutcomeWatcher::note(const char* what) {
    if (outcome_.empty()) {
        outcome_ = what;
    }
}

}  // namespace app
