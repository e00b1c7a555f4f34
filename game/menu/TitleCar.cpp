/*
 * Shows one child of `cars` while the header panel is current and turns their shared parent. The
 * panel event, subscribed between onEnable and onDisable, sets shown_, which onUpdate checks
 * before it turns anything.
 */
#include "game/menu/TitleCar.h"

#include <cstddef>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/core/Menu_EventManager.h"
#include "game/core/PreferenceKeys.h"

namespace game {

void TitleCar::onEnable() {
    subscriptions_.add(Menu_EventManager::CurrentPanelStateEvent, this, &TitleCar::PanelShown);
}

void TitleCar::onDisable() {
    subscriptions_.clear();
}

void TitleCar::PanelShown(eMenuPanelState state) {
    show(state == eMenuPanelState::HeaderPanel);
}

void TitleCar::show(bool shown) {
    shown_ = shown;
    if (!cars) {
        return;
    }
    const std::size_t count = cars->childCount();
    // Read again on each panel event, so a vehicle chosen meanwhile appears when the header panel
    // returns.
    const int stored = engine().prefs().getInt(keys::vehicleno, 0);
    // A stored number out of range (an older or damaged store) shows the first car.
    const std::size_t chosen =
        stored >= 0 && static_cast<std::size_t>(stored) < count ? static_cast<std::size_t>(stored) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        cars->child(i)->setActive(shown && i == chosen);
    }
}

void TitleCar::onUpdate() {
    if (!shown_ || !cars) {
        return;
    }
    const float turn = glm::radians(degreesPerSecond) * engine().time().unscaledDeltaTime;
    // Multiplying on the left turns about the parent's Y axis, whatever tilt `cars` has. At 12
    // degrees per second, a frame of 1/60 s adds 0.2 degrees.
    cars->setLocalRotation(glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * cars->localRotation());
}

}  // namespace game
