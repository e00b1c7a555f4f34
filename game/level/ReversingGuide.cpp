/*
 * Works out on every late update whether the vehicle is reversing, shows or hides the marks'
 * parent to match, and while reversing lays both rows of marks along the predicted arcs.
 * onLateUpdate hands each row to PlaceMarks, which asks WheelAfter for a pose per mark. WheelAfter
 * is pure geometry and keeps no state, so the path follows the steering angle of the moment.
 */
#include "game/level/ReversingGuide.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/SceneObject.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

constexpr float kStraightDegrees = 0.5f;   // below this the path is drawn straight
constexpr float kReversingSpeed = -0.05f;  // metres per second along the forward axis

}  // namespace

ReversingGuide::GroundPose ReversingGuide::WheelAfter(float distance, int side, float steerDegrees,
                                                      float wheelbase, float track) {
    const float rearAxle = -0.5f * wheelbase;
    const float s = -distance;  // reversing: travel against the forward axis
    glm::vec2 axle{0.0f, rearAxle + s};
    float heading = 0.0f;
    // Near zero steering the tangent nears 0 and the radius grows without bound, so small angles
    // keep the straight pose set above.
    if (std::abs(steerDegrees) >= kStraightDegrees) {
        // The rear axle's centre turns about a point on its own line, `radius` to the right.
        const float radius = wheelbase / std::tan(glm::radians(steerDegrees));
        // A left turn makes the radius negative and the same formulas mirror the arc. Example:
        // wheelbase 3, steering 45 degrees, distance 3 give radius 3, heading -1 and an axle
        // centre near (1.38, -4.02).
        heading = s / radius;
        axle = {radius * (1.0f - std::cos(heading)), rearAxle + radius * std::sin(heading)};
    }
    const glm::vec2 rightward{std::cos(heading), -std::sin(heading)};
    return {axle + rightward * (0.5f * track * static_cast<float>(side)), heading};
}

void ReversingGuide::onLateUpdate() {
    const auto* car = object().getComponent<vehicle::VehicleController>();
    // Without a controller this is false, and the early return below then keeps PlaceMarks from
    // running; PlaceMarks relies on that and uses the controller unchecked.
    const bool reversing = car && (car->direction == vehicle::VehicleController::Direction::Reverse ||
                                   car->gear < 0 || car->speedMetresPerSecond < kReversingSpeed);
    if (lines && lines->activeSelf() != reversing) {
        lines->setActive(reversing);
    }
    if (!reversing) {
        return;
    }
    PlaceMarks(left, -1);
    PlaceMarks(right, 1);
}

void ReversingGuide::PlaceMarks(const std::vector<engine::SceneObject*>& marks, int side) {
    const auto* car = object().getComponent<vehicle::VehicleController>();
    const float track = car->tuning.width - 0.25f;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (!marks[i]) {
            continue;
        }
        // The last mark lies at the full length: four marks over 4 m stand at 1, 2, 3 and 4 m. An
        // empty slot still takes up its share of the spacing.
        const float distance = lengthMetres * static_cast<float>(i + 1) / static_cast<float>(marks.size());
        const GroundPose p = WheelAfter(distance, side, car->steerAngleDegrees, car->tuning.wheelbase, track);
        marks[i]->setLocalPosition({p.position.x, groundHeight, p.position.y});
        marks[i]->setLocalRotation(glm::angleAxis(p.heading, glm::vec3(0, 1, 0)));
    }
}

}  // namespace game
