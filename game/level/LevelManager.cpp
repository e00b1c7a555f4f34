#include "game/level/LevelManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ChosenMode.h"
#include "game/core/Constants.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/StoredChoice.h"
#include "game/level/VehiclePlacement.h"

namespace game {

void LevelManager::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &LevelManager::GetVehiclePos);
}

void LevelManager::onDisable() {
    subscriptions_.clear();
}

// Booked when the scene is created, before any component starts: every start step that reads "levelno"
// (the countdown, the record, the first-level guide, the detection) reads the level actually played. Again
// at the start, for a scene whose layouts were added after this component.
void LevelManager::onCreate() {
    if (engine::SceneObject* layout = object().childCount() > 0 ? CurrentLayout() : nullptr) {
        BookPlayedLevel(*layout);
    }
}

void LevelManager::onStart() {
    engine().time().timeScale = 1.0f;
    EventManager::SetModeStateEvent.Raise(ChosenMode::Get());
    if (engine::SceneObject* layout = CurrentLayout()) {
        layout->parent()->setActive(true);
        layout->setActive(true);
        BookPlayedLevel(*layout);
    }
}

// A stored level number outside the layouts plays the nearest one; storing that number makes the win's
// bookkeeping (next level, unlock, replay, stars and best time) count from the level actually played.
void LevelManager::BookPlayedLevel(const engine::SceneObject& layout) {
    if (DailyChoice::Playing()) {
        return;  // the day's level is no stored level number
    }
    const engine::SceneObject& group = *layout.parent();
    for (std::size_t i = 0; i < group.childCount(); ++i) {
        if (group.child(i) == &layout) {
            const int played = static_cast<int>(i) + 1;
            if (engine().prefs().getInt(keys::levelno, 0) != played) {
                engine().prefs().setInt(keys::levelno, played);
            }
            return;
        }
    }
}

void LevelManager::GetVehiclePos(engine::SceneObject* vehicle) {
    engine::SceneObject* layout = CurrentLayout();
    engine::SceneObject* marker = layout ? layout->findChild("vehiclepos") : nullptr;
    // Without a marker or a vehicle nothing changes, so an earlier restart point stays in force.
    if (!marker || !vehicle) {
        warnAboutData("LevelManager: no \"vehiclepos\" start marker in the current layout");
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
