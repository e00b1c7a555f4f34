#include "game/autopilot/detail/HybridAStar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/autopilot/detail/CourseMap.h"
#include "support/CourseBuilder.h"
#include "support/EngineFixture.h"

using namespace testing_support;
using game::autopilot::CarShape;
using game::autopilot::CourseMap;
using game::autopilot::HybridAStar;
using game::autopilot::PlanGoal;
using game::autopilot::PlannerSettings;
using game::autopilot::Pose2;

// A yard with a wall across the middle and a gap at one end; the planner works on its map.
class Planner : public EngineFixture {
  protected:
    void yard(bool gap) {
        load([&](engine::Scene& s) {
            addGround(s);
            addBox(s, "Wall", "hurdle", {gap ? -4.0f : 0.0f, 1, 10}, {gap ? 22.0f : 40.0f, 2, 0.5f}, false);
            addBox(s, "Kerb", "road", {10, 0.1f, 10}, {4, 0.2f, 4}, false);  // driven over: not in the way
            car = &s.createObject("Car");
        });
        map.build(engine->activeScene(), *car, shape, {{0.0, 0.0}, {0.0, 20.0}});
        settings.maxCurvature = std::tan(0.45) / shape.wheelbase;
    }
    bool collisionFree(const std::vector<game::autopilot::PathPoint>& path) const {
        for (const auto& p : path) {
            if (map.collides(p.pose, 0.25)) {
                return false;
            }
        }
        return true;
    }

    CarShape shape{3.9, 1.7, 1.5, 2.45};
    CourseMap map;
    PlannerSettings settings;
    engine::SceneObject* car = nullptr;
};

TEST_F(Planner, AWayRoundAWallReachesTheGoalPoseExactlyAndKeepsTheMargin) {
    yard(true);
    HybridAStar search(map, settings);
    PlanGoal goal;
    goal.pose = {0.0, 20.0, game::autopilot::kPi / 2};
    const auto path = search.plan({0.0, 0.0, 0.0}, goal);
    ASSERT_TRUE(path);
    EXPECT_NEAR(path->back().pose.x, 0.0, 1e-3);
    EXPECT_NEAR(path->back().pose.z, 20.0, 1e-3);
    EXPECT_NEAR(game::autopilot::wrapAngle(path->back().pose.heading - goal.pose.heading), 0.0, 1e-3);
    EXPECT_TRUE(collisionFree(*path));
    double maxX = -1e9;
    for (const auto& p : *path)
        maxX = std::max(maxX, p.pose.x);
    EXPECT_GT(maxX, 7.0);                   // it went round through the gap
    EXPECT_EQ(map.obstacles().size(), 1u);  // the kerb under the body is no obstacle
}

TEST_F(Planner, ARegionGoalIsReachedWithTheBodyCentreInside) {
    yard(true);
    HybridAStar search(map, settings);
    PlanGoal goal;
    goal.kind = PlanGoal::Kind::Region;
    goal.region = game::autopilot::OrientedBox2({-8.0, 18.0}, 0.0, {3.0, 0.5});
    const auto path = search.plan({0.0, 0.0, 0.0}, goal);
    ASSERT_TRUE(path);
    EXPECT_TRUE(goal.region.contains(map.bodyCentre(path->back().pose)));
    EXPECT_TRUE(collisionFree(*path));
}

TEST_F(Planner, NoWayThroughAClosedWallIsNoPlan) {
    yard(false);
    settings.maxExpansions = 3000;
    HybridAStar search(map, settings);
    PlanGoal goal;
    goal.pose = {0.0, 20.0, 0.0};
    EXPECT_FALSE(search.plan({0.0, 0.0, 0.0}, goal));
}

TEST_F(Planner, AStartShutOffFromTheGoalIsNoPlanAtOnceNotAfterEveryExpansion) {
    // A car driven off the course or shut in: the full search spent seconds of one frame to learn this.
    yard(false);
    HybridAStar search(map, settings);
    PlanGoal goal;
    goal.pose = {0.0, 20.0, 0.0};
    EXPECT_FALSE(search.plan({0.0, 0.0, 0.0}, goal));
    EXPECT_EQ(search.expansions(), 0);
}

TEST_F(Planner, ACarStartingTooCloseToTheWallBacksAwayFromIt) {
    yard(true);
    HybridAStar search(map, settings);
    PlanGoal goal;
    goal.pose = {-8.0, 0.0, 0.0};
    // Nose 0.1 m from the wall: closer than the margin.
    const Pose2 start{0.0, 10.0 - 0.25 - 0.1 - 0.5 * (shape.length + shape.wheelbase), 0.0};
    ASSERT_TRUE(map.collides(start, settings.margin));
    const auto path = search.plan(start, goal);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->at(1).direction, -1);
}

// The map serves while the obstacles stand where it found them; a cone knocked aside makes it stale, and
// the map made again keeps the car clear of the cone where it lies now.
TEST_F(Planner, AMovedObstacleMakesTheMapStaleAndTheNewMapHasItWhereItLies) {
    engine::SceneObject* cone = nullptr;
    load([&](engine::Scene& s) {
        addGround(s);
        cone = &addBox(s, "Cone", "hurdle", {0, 0.35f, 10}, {0.36f, 0.7f, 0.36f}, false);
        car = &s.createObject("Car");
    });
    const std::vector<glm::dvec2> points{{0.0, 0.0}, {0.0, 20.0}};
    map.build(engine->activeScene(), *car, shape, points);
    const Pose2 besideTheCone{2.0, 8.0, 0.0};  // the body's left flank where the cone is pushed to
    ASSERT_FALSE(map.collides(besideTheCone, 0.1));
    EXPECT_TRUE(map.stillServes(engine->activeScene(), *car, points, {})) << "nothing moved";

    cone->setPosition({1.2f, 0.35f, 10.0f});
    EXPECT_FALSE(map.stillServes(engine->activeScene(), *car, points, {})) << "the cone was pushed aside";
    map.build(engine->activeScene(), *car, shape, points);
    EXPECT_TRUE(map.collides(besideTheCone, 0.1));
    EXPECT_TRUE(map.stillServes(engine->activeScene(), *car, points, {}));
}
