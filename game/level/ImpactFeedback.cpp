#include "game/level/ImpactFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Effects.h"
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
    ThrowSparks(other);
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

// Where the two touch, near enough: the point of the vehicle's footprint nearest the other's centre, at
// the bumper the vehicle moves towards.
glm::vec3 ImpactFeedback::ContactPoint(const engine::SceneObject& other) const {
    const engine::SceneObject& self = object();
    glm::vec2 half(0.9f, 2.0f);
    float moving = 0.0f;
    if (const auto* car = self.getComponent<vehicle::VehicleController>()) {
        half = glm::vec2(car->tuning.width, car->tuning.length) * 0.5f;
        moving = car->speedMetresPerSecond;
    }
    const glm::vec3 to = other.position() - self.position();
    float x = std::clamp(glm::dot(to, self.right()), -half.x, half.x);
    float z = std::clamp(glm::dot(to, self.forward()), -half.y, half.y);
    if (std::abs(moving) > 1.0f) {
        z = moving > 0.0f ? half.y : -half.y;
        x *= 0.6f;
    }
    return self.position() + self.right() * x + self.forward() * z + glm::vec3(0.0f, 0.6f, 0.0f);
}

void ImpactFeedback::ThrowSparks(const engine::SceneObject& other) const {
    const glm::vec3 at = ContactPoint(other);
    engine::ParticleBurst sparks;
    sparks.at = at;
    // Thrown up and out, so that they show over the car from the chase camera.
    sparks.velocity = glm::normalize(at - object().position() + glm::vec3(0.0f, 2.5f, 0.0f)) * 4.0f;
    sparks.spread = 3.5f + 3.0f * strength_;
    sparks.count = static_cast<int>(24.0f + 50.0f * strength_);
    sparks.color = glm::vec4(1.0f, 0.85f, 0.35f, 1.0f);
    sparks.otherColor = glm::vec4(1.0f, 0.5f, 0.1f, 1.0f);
    sparks.size = 0.12f;
    sparks.life = 0.7f;
    sparks.lifeSpread = 0.4f;
    sparks.gravity = 9.0f;
    sparks.drag = 0.8f;
    sparks.glow = 1.0f;
    sparks.ground = object().position().y + 0.03f;
    engine().effects().burst(sparks);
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
