/*
 * Waits for a trigger, fixes a place and a sideways direction, flashes once and then throws
 * confetti from the per-frame update until the wave count is reached. With atWin there are two
 * triggers, a stopped car in a full bay and the win signal, and playing_ keeps the second from
 * starting it again. Without atWin, each enabling restarts the whole sequence.
 */
#include "game/level/CelebrationBurst.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Effects.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

constexpr float kStoppedSpeed = 1.2f;  // metres per second: the car stands (or creeps) in its full bay

}  // namespace

void CelebrationBurst::onEnable() {
    if (atWin) {
        subscriptions_.add(EventManager::GameCompleteEvent, this, &CelebrationBurst::Won);
        subscriptions_.add(EventManager::ParkingBarProgressEvent, this, &CelebrationBurst::BarProgress);
    } else {
        begin();
    }
}

void CelebrationBurst::onDisable() {
    subscriptions_.clear();
}

// A negative target drains the bar: the bay is full only on a fill to the top.
void CelebrationBurst::BarProgress(float target) {
    bayFull_ = target >= 1.0f;
}

// A missing player or vehicle controller counts as not stopped, which leaves the start to the win
// signal. The magnitude is compared so that a car rolling backwards is not taken for a standing
// one.
bool CelebrationBurst::PlayerStopped() const {
    const engine::SceneObject* player = engine().findWithTag(tags::Player);
    const auto* car = player ? player->getComponent<vehicle::VehicleController>() : nullptr;
    return car && std::abs(car->speedMetresPerSecond) < kStoppedSpeed;
}

void CelebrationBurst::Won() {
    if (playing_) {
        return;
    }
    const engine::SceneObject* holder = engine().findWithTag(tags::particles);
    const engine::SceneObject* finishEffect = holder ? holder->child(0) : nullptr;
    // The finish switches this same first child on when it is crossed, so an active child means
    // that effect is already showing.
    if (!finishEffect || !finishEffect->activeSelf()) {
        begin();
    }
}

void CelebrationBurst::begin() {
    playing_ = true;
    const engine::SceneObject* player = engine().findWithTag(tags::Player);
    // Place and side are taken once: later waves rise from the same spot even if the car moves on.
    at_ = player ? player->position() : object().position();
    side_ = player ? player->right() : glm::vec3(1.0f, 0.0f, 0.0f);
    thrown_ = 0;
    untilNext_ = 0.0f;
    flash();
}

void CelebrationBurst::flash() {
    // A ring of light that rises and spreads, and a bright core.
    engine::ParticleBurst ring;
    ring.at = at_ + glm::vec3(0.0f, 0.6f, 0.0f);
    ring.velocity = glm::vec3(0.0f, 1.5f, 0.0f);
    ring.spread = 6.0f;
    ring.count = 90;
    ring.color = glm::vec4(1.0f, 0.92f, 0.55f, 0.9f);
    ring.otherColor = glm::vec4(1.0f, 0.75f, 0.25f, 0.8f);
    ring.size = 0.28f;
    ring.life = 0.9f;
    ring.lifeSpread = 0.3f;
    ring.drag = 2.2f;
    ring.glow = 1.0f;
    ring.ground = at_.y;
    engine().effects().burst(ring);
    // The core starts as a copy, so place, drag, glow, ground and life spread follow any change
    // made to the ring above.
    engine::ParticleBurst core = ring;
    core.velocity = glm::vec3(0.0f, 0.4f, 0.0f);
    core.spread = 0.6f;
    core.count = 6;
    core.size = 2.6f;
    core.grow = 3.0f;
    core.life = 0.5f;
    core.color = glm::vec4(1.0f, 0.95f, 0.75f, 0.55f);
    core.otherColor = core.color;
    engine().effects().burst(core);
}

void CelebrationBurst::throwConfetti() {
    for (float sideSign : {-1.0f, 1.0f}) {
        engine::ParticleBurst confetti;
        confetti.at = at_ + side_ * (1.4f * sideSign) + glm::vec3(0.0f, 0.4f, 0.0f);
        confetti.velocity = side_ * (1.6f * sideSign) + glm::vec3(0.0f, 7.5f, 0.0f);
        confetti.spread = 2.6f;
        confetti.placeSpread = 0.3f;
        // Half goes to each side, in whole numbers: 70 gives 35 and 35, while 71 also gives 35
        // each.
        confetti.count = confettiPerWave / 2;
        confetti.palette = true;
        confetti.size = 0.2f;
        confetti.life = 3.2f;
        confetti.lifeSpread = 0.25f;
        confetti.gravity = 6.0f;
        confetti.drag = 1.1f;
        confetti.glow = 0.55f;
        confetti.spin = 9.0f;
        confetti.ground = at_.y + 0.06f;
        engine().effects().burst(confetti);
    }
}

void CelebrationBurst::onUpdate() {
    if (!playing_ && atWin && bayFull_ && PlayerStopped()) {
        Won();
    }
    // While covered, the countdown stands still too, so the waves are put off rather than lost.
    if (!playing_ || thrown_ >= waves || engine().covered()) {
        return;
    }
    untilNext_ -= engine().time().unscaledDeltaTime;
    if (untilNext_ <= 0.0f) {
        throwConfetti();
        ++thrown_;
        // Adding instead of assigning keeps the overshoot: a wave thrown at -0.02 s sets the next
        // to 0.43 s, so the rhythm does not drift with the frame rate.
        untilNext_ += waveSeconds;
    }
}

}  // namespace game
