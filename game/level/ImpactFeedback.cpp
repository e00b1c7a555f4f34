#include "game/level/ImpactFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/Tags.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleController.h"

namespace game {

void ImpactFeedback::onCollisionEnter(engine::SceneObject& other) {
    if (other.compareTag(tags::road)) {
        return;
    }
    const float share = fullImpactSpeed > 0.0f ? speed_ / fullImpactSpeed : 1.0f;
    strength_ = std::clamp(share, leastShare, 1.0f);
    flashLeft_ = flashSeconds;
    ShowFlash(flashOpacity * strength_);
    if (camera) {
        camera->shake(shakeMetres * strength_, shakeSeconds);
    }
    if (effects && !hitSound.empty() && engine().prefs().getInt(keys::sound, 0) == 1) {
        effects->playOneShot(hitSound);
    }
}

// Contacts are reported after a frame's physics steps and before its updates, so the speed kept by the last
// update is the one an impact interrupts.
void ImpactFeedback::onUpdate() {
    if (const auto* car = object().getComponent<vehicle::VehicleController>()) {
        speed_ = std::abs(car->speedMetresPerSecond);
    }
    if (flashLeft_ <= 0.0f) {
        return;
    }
    flashLeft_ = std::max(0.0f, flashLeft_ - engine().time().unscaledDeltaTime);
    ShowFlash(flashOpacity * strength_ * (flashSeconds > 0.0f ? flashLeft_ / flashSeconds : 0.0f));
}

void ImpactFeedback::ShowFlash(float opacity) const {
    if (!flash) {
        return;
    }
    flash->setActive(opacity > 0.0f);
    flash->forEachInSubtree([opacity](engine::SceneObject& o) {
        if (auto* image = o.getComponent<engine::Image>()) {
            image->color.a = opacity;
        }
    });
}

}  // namespace game
