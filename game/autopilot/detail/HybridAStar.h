#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/autopilot/detail/CourseMap.h"
#include "game/autopilot/detail/OrientedBox2.h"
#include "game/autopilot/detail/Pose2.h"

namespace game::autopilot {

struct PlannerSettings {
    double cell = 0.5;            // metres: position grid of the search
    int headings = 72;            // heading bins
    double step = 0.8;            // metres driven per expansion
    double checkSpacing = 0.2;    // metres between collision checks along a step
    double maxCurvature = 0.2;    // 1/metres: the tightest turn planned
    double margin = 0.3;          // metres kept between the body and obstacles
    double reversePenalty = 1.6;  // reversing costs this much more per metre
    double switchPenalty = 4.0;   // metres added per change of direction
    double steerPenalty = 0.2;    // per metre at full lock
    double steerChangePenalty = 0.4;
    double greed = 1.5;  // weight of the heuristic: above 1 trades the shortest path for speed
    int maxExpansions = 40000;
};

// Where a plan must end: a rear-axle pose (exactly, heading included), or any pose whose body centre lies
// inside a region (a checkpoint volume), heading free.
struct PlanGoal {
    enum class Kind { Pose, Region };
    Kind kind = Kind::Pose;
    Pose2 pose;
    OrientedBox2 region;
};

// Hybrid A*: a search over (x, z, heading) cells with forward and reverse arcs as moves, guided by the
// larger of the obstacle-aware distance on the grid and the obstacle-free Reeds-Shepp length, and finished
// by a collision-free Reeds-Shepp shot to a pose goal. Deterministic: no clocks, no randomness.
class HybridAStar {
  public:
    HybridAStar(const CourseMap& map, PlannerSettings settings) : map_(map), settings_(settings) {}

    std::optional<std::vector<PathPoint>> plan(const Pose2& start, const PlanGoal& goal);
    int expansions() const { return expansions_; }

    // Whether every point of `path` keeps the margin.
    bool pathFree(const std::vector<PathPoint>& path) const;

  private:
    struct Node {
        Pose2 pose;
        double g = 0.0;
        int parent = -1;
        int direction = 0;  // of the move that reached it; 0 for the start
        double curvature = 0.0;
    };

    void buildGridDistances(const PlanGoal& goal, const Pose2& start);
    double gridDistance(const Pose2& pose) const;
    bool goalReachableNear(const Pose2& start) const;
    double heuristic(const Pose2& pose, const PlanGoal& goal) const;
    std::int64_t key(const Pose2& pose) const;
    // Drives one move from `from`; false when it collides. Sets `reachedRegion` when a checked point has
    // its body centre in the goal region.
    bool move(const Pose2& from, int direction, double curvature, const PlanGoal& goal, Pose2& end,
              bool& reachedRegion) const;
    // Whether the car may not stand at `p`: closer than the margin to an obstacle, or the wrong way in a
    // marker. Near a start that is already too close (or the wrong way), only getting worse is refused.
    bool blocked(const Pose2& p, glm::dvec2 forward) const;
    std::optional<std::vector<PathPoint>> shot(const Pose2& from, const Pose2& goal) const;
    std::vector<PathPoint> reconstruct(int index) const;

    const CourseMap& map_;
    PlannerSettings settings_;
    std::vector<Node> nodes_;
    int expansions_ = 0;
    Pose2 start_;
    double startMargin_ = 0.0;
    bool startWrongWay_ = false;
    // Obstacle-aware distances to the goal over the search grid (negative: unreachable).
    glm::dvec2 gridMin_{0.0};
    int gridColumns_ = 0;
    int gridRows_ = 0;
    std::vector<float> gridDistance_;
    std::vector<signed char> gridFree_;  // per grid cell: 1 free, 0 blocked, -1 not looked at yet
};

}  // namespace game::autopilot
