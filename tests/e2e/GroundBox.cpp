/*
 * Treats objects as rotated rectangles on the ground, using world x and z and ignoring height. A
 * box is a centre, two half sizes and two perpendicular unit axes derived from the yaw. The
 * corners are built from these, and both the overlap and the containment test work by projecting
 * corners onto box axes.
 */
#include "e2e/GroundBox.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"

namespace e2e {
namespace {

// Yaw is 0 when forward points along +z and a quarter turn when it points along +x, which matches
// the axes the constructor builds.
float yawOf(const engine::SceneObject& object) {
    const glm::vec3 f = object.forward();
    return std::atan2(f.x, f.z);
}

glm::vec2 ground(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

GroundBox::GroundBox(glm::vec2 centre, glm::vec2 halfSize, float yawRadians)
    : centre_(centre),
      half_(halfSize),
      across_(std::cos(yawRadians), -std::sin(yawRadians)),
      along_(std::sin(yawRadians), std::cos(yawRadians)) {}

// An object without a box collider gives a box of zero size at its position.
GroundBox GroundBox::ofCollider(const engine::SceneObject& object) {
    const auto* box = object.getComponent<engine::BoxCollider>();
    const glm::vec3 centre = box ? object.transformPoint(box->center) : object.position();
    const glm::vec3 size = box ? box->size : glm::vec3(0.0f);
    return GroundBox(ground(centre), glm::vec2(size.x, size.z) * 0.5f, yawOf(object));
}

GroundBox GroundBox::at(const engine::SceneObject& object, glm::vec2 size) {
    return GroundBox(ground(object.position()), size * 0.5f, yawOf(object));
}

// Goes round the outline, so neighbours in the array share an edge.
std::array<glm::vec2, 4> GroundBox::corners() const {
    const glm::vec2 a = across_ * half_.x;
    const glm::vec2 b = along_ * half_.y;
    return {centre_ - a - b, centre_ + a - b, centre_ + a + b, centre_ - a + b};
}

GroundBox GroundBox::moved(glm::vec2 offset) const {
    GroundBox b = *this;
    b.centre_ += offset;
    return b;
}

// Plain dot products are enough because the axes are perpendicular and of unit length.
glm::vec2 GroundBox::toLocal(glm::vec2 world) const {
    const glm::vec2 d = world - centre_;
    return {glm::dot(d, across_), glm::dot(d, along_)};
}

bool GroundBox::overlaps(const GroundBox& other) const {
    // Separating axis test on the four edge directions.
    for (const GroundBox* box : {this, &other}) {
        for (const glm::vec2 axis : {box->across_, box->along_}) {
            float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
            for (const glm::vec2 c : corners()) {
                minA = std::min(minA, glm::dot(c, axis));
                maxA = std::max(maxA, glm::dot(c, axis));
            }
            for (const glm::vec2 c : other.corners()) {
                minB = std::min(minB, glm::dot(c, axis));
                maxB = std::max(maxB, glm::dot(c, axis));
            }
            // Boxes that only touch count as apart: spans 0 to 2 and 2 to 4 do not overlap. One
            // separating axis settles the answer.
            if (maxA <= minB || maxB <= minA) {
                return false;
            }
        }
    }
    return true;
}

bool GroundBox::contains(const GroundBox& other, float margin) const {
    for (const glm::vec2 c : other.corners()) {
        const glm::vec2 l = toLocal(c);
        // With half size 2 and margin 0.5, a corner may lie up to 1.5 from the centre on that
        // axis; the 1e-4 absorbs rounding for corners exactly on the limit.
        if (std::abs(l.x) > half_.x - margin + 1e-4f || std::abs(l.y) > half_.y - margin + 1e-4f) {
            return false;
        }
    }
    return true;
}

}  // namespace e2e
