// The driving aids on the vehicle and the level: the reversing guide's wheel paths and the bird's-eye
// view's camera.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/level/BirdsEyeView.h"
#include "game/level/ReversingGuide.h"
#include "support/EngineFixture.h"
#include "vehicle/VehicleController.h"

namespace game::testing {
namespace {

// Half of each value recurs in the expectations: the rear axle lies 1.25 m behind the vehicle's
// origin and each rear wheel 0.75 m to its side.
constexpr float kWheelbase = 2.5f;
constexpr float kTrack = 1.5f;

TEST(ReversingGuidePath, StraightWheelsGoStraightBackFromTheRearAxle) {
    for (int side : {-1, 1}) {
        // Side -1 is the left wheel and 1 the right. With no steering the wheel keeps its x of
        // -0.75 or 0.75 and only y falls, here to -4.25, because y runs along the vehicle with
        // negative values behind it.
        const auto p = ReversingGuide::WheelAfter(3.0f, side, 0.0f, kWheelbase, kTrack);
        EXPECT_NEAR(p.position.x, 0.75f * static_cast<float>(side), 1e-5f);
        EXPECT_NEAR(p.position.y, -1.25f - 3.0f, 1e-5f);
        EXPECT_NEAR(p.heading, 0.0f, 1e-6f);
    }
}

TEST(ReversingGuidePath, SteeringRightSwingsTheRearToTheRightAndTheNoseToTheLeft) {
    const float steer = 30.0f;
    // 2.5 / tan(30 degrees) gives about 4.33 m, so the quarter turn below is about 6.80 m long.
    const float radius = kWheelbase / std::tan(glm::radians(steer));  // the rear axle's turning radius
    const float quarter = 0.5f * glm::pi<float>() * radius;           // a quarter turn backwards
    // The distance is measured along the middle of the rear axle, so both wheels take the same
    // value although they run arcs of different radius, about 3.58 m inside and 5.08 m outside.
    const auto inner = ReversingGuide::WheelAfter(quarter, 1, steer, kWheelbase, kTrack);
    const auto outer = ReversingGuide::WheelAfter(quarter, -1, steer, kWheelbase, kTrack);
    // Both wheels stay on circles about the turning point (radius to the right on the rear axle's line).
    const glm::vec2 centre{radius, -0.5f * kWheelbase};
    EXPECT_NEAR(glm::distance(inner.position, centre), radius - 0.5f * kTrack, 1e-4f);
    EXPECT_NEAR(glm::distance(outer.position, centre), radius + 0.5f * kTrack, 1e-4f);
    // The inner wheel starts at x = 0.75 and ends level with the turning point, at about x = 4.33.
    EXPECT_GT(inner.position.x, 0.75f) << "the rear goes right";
    EXPECT_NEAR(inner.heading, -0.5f * glm::pi<float>(), 1e-4f) << "a quarter turn, nose to the left";
    // Mirrored steering mirrors the path.
    const auto mirrored = ReversingGuide::WheelAfter(quarter, -1, -steer, kWheelbase, kTrack);
    EXPECT_NEAR(mirrored.position.x, -inner.position.x, 1e-4f);
    EXPECT_NEAR(mirrored.position.y, inner.position.y, 1e-4f);
}

class DrivingAids : public testing_support::EngineFixture {};

TEST_F(DrivingAids, TheGuideLinesShowOnlyWhileReversingAndFollowTheSteering) {
    engine::SceneObject* car = nullptr;
    ReversingGuide* guide = nullptr;
    load([&](engine::Scene& s) {
        car = &s.createObject("Car");
        auto& c = car->addComponent<vehicle::VehicleController>();
        c.tuning.wheelbase = kWheelbase;
        // The guide takes the track as the width less 0.25 m, so a width of 1.75 m gives the 1.5 m
        // that the expected path below uses.
        c.tuning.width = kTrack + 0.25f;
        guide = &car->addComponent<ReversingGuide>();
        guide->lines = &s.createObject("GuideLines", car);
        for (int i = 0; i < 4; ++i) {
            guide->left.push_back(&s.createObject("L", guide->lines));
            guide->right.push_back(&s.createObject("R", guide->lines));
        }
    });
    auto* controller = car->getComponent<vehicle::VehicleController>();
    // No direction has been chosen yet, so the lines must already be hidden after the first frame.
    frames(1);
    EXPECT_FALSE(guide->lines->activeSelf());

    controller->direction = vehicle::VehicleController::Direction::Reverse;
    controller->steerAngleDegrees = 20.0f;
    frames(1);
    ASSERT_TRUE(guide->lines->activeSelf());
    // The last marker of a side sits at the full guide length, so it can be compared with a single
    // path point.
    const auto last = ReversingGuide::WheelAfter(guide->lengthMetres, 1, 20.0f, kWheelbase, kTrack);
    EXPECT_NEAR(guide->right.back()->localPosition().x, last.position.x, 1e-4f);
    // The path is flat: its y becomes the local z of the marker, while the local y holds the
    // height above the ground.
    EXPECT_NEAR(guide->right.back()->localPosition().z, last.position.y, 1e-4f);
    EXPECT_NEAR(guide->right.back()->localPosition().y, guide->groundHeight, 1e-6f);

    // The steering stays at 20 degrees, so the change of direction alone must hide the lines.
    controller->direction = vehicle::VehicleController::Direction::Drive;
    frames(1);
    EXPECT_FALSE(guide->lines->activeSelf());
}

TEST_F(DrivingAids, TheBirdsEyeViewLooksStraightDownOnTheVehicleWhileHeld) {
    engine::SceneObject* car = nullptr;
    BirdsEyeView* view = nullptr;
    load([&](engine::Scene& s) {
        car = &s.createObject("Car");
        car->setPosition({10.0f, 0.0f, 5.0f});
        car->setLocalEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X
        view = &s.createObject("BirdsEye").addComponent<BirdsEyeView>();
        view->view = &s.createObject("View");
        view->view->setActive(false);
    });
    frames(1);
    // The event tells the view which vehicle to follow, and must not open the view by itself.
    EventManager::SwitchVehicleControlsEvent.Raise(car);
    EXPECT_FALSE(view->held());

    view->Hold();
    frames(1);
    ASSERT_TRUE(view->held());
    const engine::SceneObject& camera = *view->view;
    EXPECT_NEAR(glm::distance(camera.position(), glm::vec3(10.0f, view->heightMetres, 5.0f)), 0.0f, 1e-4f);
    // The dot product of two unit vectors reaches 1 only when they point the same way. Looking
    // straight down still leaves the roll open, so the next check ties the camera's up to the
    // car's forward, +X here.
    EXPECT_NEAR(glm::dot(camera.forward(), glm::vec3(0, -1, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(camera.up(), car->forward()), 1.0f, 1e-4f) << "the car's nose points up the screen";

    view->Release();
    // No frame runs in between, so the release must count at once.
    EXPECT_FALSE(view->held());
}

}  // namespace
}  // namespace game::testing
