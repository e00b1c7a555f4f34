/*
 * Subscribes to the win signal while the component is enabled, and turns that signal, or a
 * collision with an object tagged hurdle or wall, into a fixed rumble request to the engine's
 * input.
 */
#include "game/controls/HitRumble.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "game/core/EventManager.h"

namespace game {
namespace {

constexpr engine::Rumble kHit{0.6f, 0.25f};
constexpr engine::Rumble kWin{0.35f, 0.6f};

}  // namespace

void HitRumble::onEnable() {
    subscriptions_.add(EventManager::GameCompleteEvent, this, &HitRumble::Won);
}

void HitRumble::onDisable() {
    subscriptions_.clear();
}

void HitRumble::onCollisionEnter(engine::SceneObject& other) {
    if (other.compareTag("hurdle") || other.compareTag("wall")) {
        engine().input().rumble(kHit);
    }
}

void HitRumble::Won() {
    engine().input().rumble(kWin);
}

}  // namespace game
