/*
 * Switches the listed objects on or off once, at start; a missing "mode" reads as 0 and so counts
 * as night.
 */
#include "game/hud/NightOnly.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PreferenceKeys.h"

namespace game {

void NightOnly::onStart() {
    const bool night = engine().prefs().getInt(keys::mode, 0) != 1;
    for (engine::SceneObject* o : objects) {
        if (o) {
            o->setActive(night);
        }
    }
}

}  // namespace game
