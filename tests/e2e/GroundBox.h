#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace e2e {

// A box volume seen from above: a rectangle on the ground (world x, z), turned by its object's yaw. The
// levels only turn objects about the vertical axis, so the ground rectangle is the whole story.
class GroundBox {
  public:
    GroundBox(glm::vec2 centre, glm::vec2 halfSize, float yawRadians);
    // The object's box collider in world space.
    static GroundBox ofCollider(const engine::SceneObject& object);
    // A rectangle placed like `object` (its world position and yaw), of the given size (x across, z along).
    static GroundBox at(const engine::SceneObject& object, glm::vec2 size);

    glm::vec2 centre() const { return centre_; }
    glm::vec2 halfSize() const { return half_; }
    // Unit axes: across (local x) and along (local z).
    glm::vec2 across() const { return across_; }
    glm::vec2 along() const { return along_; }
    std::array<glm::vec2, 4> corners() const;

    GroundBox moved(glm::vec2 offset) const;
    // Point in this box's frame (x across, y along).
    glm::vec2 toLocal(glm::vec2 world) const;

    bool overlaps(const GroundBox& other) const;
    // Every corner of `other` lies inside this box shrunk by `margin` on each side.
    bool contains(const GroundBox& other, float margin = 0.0f) const;

  private:
    glm::vec2 centre_;
    glm::vec2 half_;
    glm::vec2 across_;
    glm::vec2 along_;
};

}  // namespace e2e
