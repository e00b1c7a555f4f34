#include "game/level/BayGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Marker.h"
#include "game/core/EventManager.h"

namespace game {

void BayGlow::onEnable() {
    subscriptions_.add(EventManager::ParkingBarActiveEvent, this, &BayGlow::BarActive);
    subscriptions_.add(EventManager::ParkingBarProgressEvent, this, &BayGlow::BarProgress);
}

void BayGlow::onDisable() {
    subscriptions_.clear();
}

void BayGlow::BarActive(bool active) {
    inBay_ = active;
    if (!active) {
        progress_ = 0.0f;
    }
}

// A negative target drains the bar to its size: the share of the bay filled is its size either way.
void BayGlow::BarProgress(float target) {
    progress_ = std::min(1.0f, std::abs(target));
}

void BayGlow::onStart() {
    // Room for the bays found at the first glow, so that finding them in play allocates nothing.
    std::size_t count = 0;
    engine().activeScene().forEachComponent([&count](engine::Component& c) {
        auto* marker = dynamic_cast<engine::Marker*>(&c);
        count += marker && marker->shape == "bayOutline" ? 1 : 0;
    });
    bays_.reserve(count);
}

void BayGlow::findBays() {
    found_ = true;
    engine().activeScene().forEachComponent([this](engine::Component& c) {
        if (auto* marker = dynamic_cast<engine::Marker*>(&c); marker && marker->shape == "bayOutline") {
            bays_.push_back(marker);
        }
    });
}

void BayGlow::onUpdate() {
    const float target = inBay_ ? std::max(enteredGlow, progress_) : 0.0f;
    if (target == glow_) {
        return;
    }
    if (!found_) {
        findBays();
    }
    const float step = fadeSeconds > 0.0f ? engine().time().unscaledDeltaTime / fadeSeconds : 1.0f;
    glow_ = glow_ < target ? std::min(target, glow_ + step) : std::max(target, glow_ - step);
    for (engine::Marker* bay : bays_) {
        bay->glow = glow_;
    }
}

}  // namespace game
