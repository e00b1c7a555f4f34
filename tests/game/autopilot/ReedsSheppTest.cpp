/*
 * Checks the shortest paths by properties that must hold for any pair of poses, not by stored
 * results. The path's total is counted in turning radii, so it is multiplied by the radius to give
 * a length.
 */
#include "game/autopilot/detail/ReedsShepp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using game::autopilot::Pose2;
using game::autopilot::ReedsShepp;

namespace {

// Compares positions only; the headings play no part.
double distance(const Pose2& a, const Pose2& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

TEST(ReedsShepp, EveryGoalAroundTheStartIsReachedAndTheSampledPathEndsOnIt) {
    // The fixed seed repeats the same cases on every run, so a reported case number can be found
    // again.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-12.0, 12.0), turn(-3.1, 3.1);
    for (int i = 0; i < 500; ++i) {
        const Pose2 from{place(random), place(random), turn(random)};
        const Pose2 to{place(random), place(random), turn(random)};
        auto path = ReedsShepp::shortest(from, to, 5.0);
        ASSERT_TRUE(path) << "case " << i;
        const auto points = ReedsShepp::sample(from, *path, 5.0, 0.1);
        EXPECT_LT(distance(points.back().pose, to), 1e-3) << "case " << i;
        // No path can be shorter than the straight line; the small allowance is for rounding.
        EXPECT_GE(path->total * 5.0 + 1e-6, distance(from, to)) << "case " << i;
    }
}

TEST(ReedsShepp, TheShortestPathIsAsLongBothWaysRound) {
    // Any path driven backwards in time joins the same two poses the other way: a missing or wrong word
    // shows up as a difference.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(-10.0, 10.0), turn(-3.1, 3.1);
    for (int i = 0; i < 500; ++i) {
        const Pose2 a{place(random), place(random), turn(random)};
        const Pose2 b{place(random), place(random), turn(random)};
        EXPECT_NEAR(ReedsShepp::shortest(a, b, 4.0)->total, ReedsShepp::shortest(b, a, 4.0)->total, 1e-6)
            << "case " << i;
    }
}

TEST(ReedsShepp, AGoalStraightBehindIsReachedByReversingStraight) {
    // Heading h points along (sin h, cos h), so the goal lies 3 straight behind with the heading
    // unchanged. At radius 5 the total should be 0.6.
    const auto path = ReedsShepp::shortest({0, 0, 0.3}, {-3 * std::sin(0.3), -3 * std::cos(0.3), 0.3}, 5.0);
    ASSERT_TRUE(path);
    EXPECT_NEAR(path->total * 5.0, 3.0, 1e-6);
    const auto points = ReedsShepp::sample({0, 0, 0.3}, *path, 5.0, 0.5);
    for (const auto& p : points) {
        EXPECT_EQ(p.direction, -1);
    }
}
