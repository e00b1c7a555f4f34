#pragma once

#include <glm/glm.hpp>

#include "game/autopilot/detail/Pose2.h"

namespace game::autopilot {

// A rectangle on the ground plane: centre, heading of its local +Z axis and half extents (x across, y
// along that axis). The axes are worked out once, since overlap tests run in the planner's inner loop.
class OrientedBox2 {
  public:
    OrientedBox2() = default;
    OrientedBox2(glm::dvec2 centre, double heading, glm::dvec2 halfExtents)
        : center(centre),
          halfExtents(halfExtents),
          heading_(heading),
          along_(forwardOf(heading)),
          across_(sideOf(heading)) {}

    // With the axis along the heading already known (unit length; across is it turned a quarter right).
    OrientedBox2(glm::dvec2 centre, double heading, glm::dvec2 along, glm::dvec2 halfExtents)
        : center(centre),
          halfExtents(halfExtents),
          heading_(heading),
          along_(along),
          across_(along.y, -along.x) {}

    glm::dvec2 center{0.0};
    glm::dvec2 halfExtents{0.5};

    double heading() const { return heading_; }
    glm::dvec2 along() const { return along_; }
    glm::dvec2 across() const { return across_; }

    bool contains(glm::dvec2 p, double grow = 0.0) const {
        const glm::dvec2 d = p - center;
        return std::abs(glm::dot(d, across_)) <= halfExtents.x + grow &&
               std::abs(glm::dot(d, along_)) <= halfExtents.y + grow;
    }
    // Separating-axis test of two rectangles.
    bool overlaps(const OrientedBox2& o) const {
        const glm::dvec2 axes[4] = {across_, along_, o.across_, o.along_};
        const glm::dvec2 d = o.center - center;
        for (const glm::dvec2& axis : axes) {
            const double reach = halfExtents.x * std::abs(glm::dot(across_, axis)) +
                                 halfExtents.y * std::abs(glm::dot(along_, axis)) +
                                 o.halfExtents.x * std::abs(glm::dot(o.across_, axis)) +
                                 o.halfExtents.y * std::abs(glm::dot(o.along_, axis));
            if (std::abs(glm::dot(d, axis)) > reach) {
                return false;
            }
        }
        return true;
    }

  private:
    double heading_ = 0.0;
    glm::dvec2 along_{0.0, 1.0};
    glm::dvec2 across_{1.0, 0.0};
};

}  // namespace game::autopilot
