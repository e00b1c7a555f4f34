#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/autopilot/detail/Pose2.h"

namespace game::autopilot {

// Shortest paths for a car that drives forwards and backwards with a minimum turning radius (the classic
// 48 words of turns and straights). Lengths are in units of the radius; a negative length is driven in
// reverse.
class ReedsShepp {
  public:
    struct Path {
        std::array<char, 5> segments{};  // 'L' (positive curvature), 'R', 'S' or 0 for unused
        std::array<double, 5> lengths{};
        double total = 0.0;  // sum of |lengths|, in radii
    };

    // The shortest path from `from` to `to` with turning radius `radius`.
    static std::optional<Path> shortest(const Pose2& from, const Pose2& to, double radius);
    // The length in metres of the shortest path (cheaper than building it: the planner's heuristic).
    static double shortestLength(const Pose2& from, const Pose2& to, double radius);
    // All candidate paths, shortest first (planners fall back to longer ones when the shortest collides).
    static std::vector<Path> candidates(const Pose2& from, const Pose2& to, double radius);
    // Points every `step` metres along the path (the end included), with direction and curvature.
    static std::vector<PathPoint> sample(const Pose2& from, const Path& path, double radius, double step);
    // Where the path ends (for checks).
    static Pose2 endOf(const Pose2& from, const Path& path, double radius);
};

}  // namespace game::autopilot
