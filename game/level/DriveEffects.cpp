/*
 * Turns the state of the player's car into one skid strength per frame, then either draws marks
 * and smoke under the wheels or lifts all four marks. The strength is stored before any wheel is
 * marked, because the marks and the smoke take their intensity from it. A countdown carried from
 * frame to frame spaces the puffs. A frame without elapsed time or without a player's car changes
 * nothing, so the last strength and marks stay as they were.
 */
#include "game/level/DriveEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "game/core/Tags.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

constexpr float kMarkLift = 0.045f;  // just under the painted markings, above the road's top
constexpr float kTyreWidth = 0.22f;

}  // namespace

// The found object is kept until it goes inactive or loses the tag, so the scene is searched again
// only when the player's vehicle changes.
engine::SceneObject* DriveEffects::findPlayer() {
    if (!player_ || !player_->activeInHierarchy() || !player_->compareTag(tags::Player)) {
        player_ = engine().findWithTag(tags::Player);
    }
    return player_;
}

// The strongest cause wins instead of the causes adding up, which keeps the result within 0..1.
// Only hard braking marks with the front wheels. With the defaults, braking at 6 m/s gives (6 - 4)
// / 4 + 0.4 = 0.9.
float DriveEffects::skidStrength(const vehicle::VehicleController& car, bool& fronts) const {
    const float speed = std::abs(car.speedMetresPerSecond);
    float sideways = 0.0f;
    if (const auto* body = car.object().getComponent<engine::Rigidbody>()) {
        sideways = std::abs(glm::dot(body->velocity, car.object().right()));
    }
    fronts = false;
    float strength = 0.0f;
    if (car.brakeInput > hardBrake && speed > brakeSpeed) {
        fronts = true;
        strength = std::max(strength, std::min(1.0f, (speed - brakeSpeed) / brakeSpeed + 0.4f));
    }
    if (car.handbrakeInput && speed > brakeSpeed * 0.6f) {
        strength = std::max(strength, 0.8f);
    }
    if (sideways > slideSpeed) {
        strength = std::max(strength, std::min(1.0f, sideways / (slideSpeed * 3.0f) + 0.3f));
    }
    if (std::abs(car.steerAngleDegrees) > sharpSteer && speed > turnSpeed) {
        strength = std::max(strength, 0.5f);
    }
    return strength;
}

void DriveEffects::markWheels(const vehicle::VehicleController& car, bool fronts) {
    engine::Effects& effects = engine().effects();
    const engine::SceneObject& body = car.object();
    const glm::vec3 side = body.right();
    const glm::vec3 forward = body.forward();
    const float radius = car.tuning.wheelRadius;
    // Decided once before the loop and rearmed after it, so all the skidding wheels puff in the
    // same frame.
    const bool puff = untilSmoke_ <= 0.0f;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        const std::size_t index = static_cast<std::size_t>(i);
        glm::vec3 at;
        if (index < car.wheels.size() && car.wheels[index]) {
            at = car.wheels[index]->position() - body.up() * radius;
        } else {
            // Without a wheel object the place is worked out from the tuning: even indices lie
            // left, 0 and 1 in front. Taking off the tyre width keeps the mark's outer edge flush
            // with the car's side.
            const float x = (i % 2 == 0 ? -0.5f : 0.5f) * (car.tuning.width - kTyreWidth);
            const float z = (front ? 0.5f : -0.5f) * car.tuning.wheelbase;
            at = body.position() + side * x + forward * z;
        }
        at.y += kMarkLift;
        if (front && !fronts) {
            effects.liftSkid(i);
            continue;
        }
        effects.skid(i, at, side, kTyreWidth, 0.35f + 0.4f * skid_);
        if (puff) {
            engine::ParticleBurst smoke;
            smoke.at = at + glm::vec3(0.0f, 0.15f, 0.0f);
            // The smoke drifts against the travel at a tenth of the car's speed: 1 m/s backwards
            // at 10 m/s.
            smoke.velocity = glm::vec3(0.0f, 0.7f, 0.0f) - forward * (car.speedMetresPerSecond * 0.1f);
            smoke.spread = 0.35f;
            smoke.count = 1;
            smoke.color = glm::vec4(0.82f, 0.82f, 0.84f, 0.24f * skid_ + 0.06f);
            smoke.otherColor = glm::vec4(0.68f, 0.68f, 0.7f, 0.22f * skid_ + 0.06f);
            smoke.size = 0.45f;
            smoke.grow = 1.3f;
            smoke.life = 1.3f;
            smoke.lifeSpread = 0.3f;
            smoke.drag = 1.2f;
            effects.burst(smoke);
        }
    }
    if (puff) {
        untilSmoke_ = smokeSeconds;
    }
}

void DriveEffects::onLateUpdate() {
    const float dt = engine().time().deltaTime;
    engine::SceneObject* player = dt > 0.0f ? findPlayer() : nullptr;
    const auto* car = player ? player->getComponent<vehicle::VehicleController>() : nullptr;
    if (!car) {
        return;
    }
    bool fronts = false;
    skid_ = skidStrength(*car, fronts);
    untilSmoke_ -= dt;
    if (skid_ > 0.0f) {
        markWheels(*car, fronts);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        engine().effects().liftSkid(i);
    }
}

}  // namespace game
