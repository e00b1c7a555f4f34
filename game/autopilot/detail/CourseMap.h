#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "game/autopilot/detail/DistanceField.h"
#include "game/autopilot/detail/OrientedBox2.h"
#include "game/autopilot/detail/Pose2.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game::autopilot {

// The car's size as the planner sees it. Poses are of the rear axle's midpoint (the point that moves along
// the car's heading); the body's centre sits half a wheelbase ahead of it.
struct CarShape {
    double length = 4.0;
    double width = 1.75;
    double height = 1.45;
    double wheelbase = 2.5;
};

// What the autopilot must keep clear of, seen from above: solid colliders not tagged "road" within the car's
// height band, and the out-of-bounds volumes ("over"). Direction markers ("directions") are kept clear of
// only when facing against them, so the car never enters a bay the wrong way.
class CourseMap {
  public:
    struct Zone {
        OrientedBox2 box;
        glm::dvec2 forward{0.0, 1.0};
    };

    // Builds the map over the area around `keyPoints` (world x, z) from the active objects of `scene`,
    // leaving out the car's own subtree. The subtrees of `comingUp` count even while inactive (a bay that
    // opens later, with the parked cars beside it).
    void build(const engine::Scene& scene, const engine::SceneObject& car, const CarShape& shape,
               const std::vector<glm::dvec2>& keyPoints,
               const std::vector<const engine::SceneObject*>& comingUp = {});

    // Whether the body, grown by `margin` on every side, overlaps an obstacle, leaves the map, or faces a
    // direction marker the wrong way. Exact for the rectangles; the distance field only rules out the
    // poses that are clearly free.
    // Whether the map, as built, still serves: it spans `keyPoints` and the scene holds the same number of
    // markers and the same obstacles, each where it stood (a knocked cone has moved), for the car at its
    // height now.
    bool stillServes(const engine::Scene& scene, const engine::SceneObject& car,
                     const std::vector<glm::dvec2>& keyPoints,
                     const std::vector<const engine::SceneObject*>& comingUp);

    bool collides(const Pose2& rearAxle, double margin, bool markers = true) const {
        return collides(rearAxle, forwardOf(rearAxle.heading), margin, markers);
    }
    // The same with the heading's unit vector already worked out.
    bool collides(const Pose2& rearAxle, glm::dvec2 forward, double margin, bool markers) const;
    // The largest margin (down to -0.5 m, up to `upTo`) at which the pose is free, within a centimetre.
    double freeMargin(const Pose2& rearAxle, double upTo) const;
    // Whether the body (grown by `grow`) overlaps a direction marker while facing against it.
    bool wrongWay(const Pose2& rearAxle, double grow) const {
        return wrongWay(rearAxle, forwardOf(rearAxle.heading), grow);
    }
    bool wrongWay(const Pose2& rearAxle, glm::dvec2 forward, double grow) const;
    // About how far the body is from the nearest obstacle (negative: overlapping), from circles covering it.
    double clearance(const Pose2& rearAxle) const;
    glm::dvec2 bodyCentre(const Pose2& rearAxle) const;
    OrientedBox2 footprint(const Pose2& rearAxle, double grow = 0.0) const {
        return footprint(rearAxle, forwardOf(rearAxle.heading), grow);
    }
    OrientedBox2 footprint(const Pose2& rearAxle, glm::dvec2 forward, double grow) const;

    const DistanceField& field() const { return field_; }
    const CarShape& shape() const { return shape_; }
    const std::vector<OrientedBox2>& obstacles() const { return obstacles_; }

  private:
    bool overlapsObstacle(const OrientedBox2& body, double reach) const;
    void indexObstacles();
    void collect(const engine::Scene& scene, const engine::SceneObject& car,
                 const std::vector<const engine::SceneObject*>& comingUp);

    CarShape shape_;
    DistanceField field_;
    std::vector<OrientedBox2> obstacles_;
    std::vector<Zone> zones_;
    // Obstacles by square buckets of the ground, for the exact checks.
    glm::dvec2 bucketMin_{0.0};
    int bucketColumns_ = 0;
    int bucketRows_ = 0;
    std::vector<std::vector<int>> buckets_;
    int circles_ = 5;
    double circleRadius_ = 1.0;
    bool built_ = false;
    double floor_ = 0.0;
};

}  // namespace game::autopilot
