/*
 * Sends pointer events to a steering wheel graphic and checks the angle the script makes of them.
 * The script puts its handlers on the graphic's trigger and takes its centre when it starts, so
 * the fixture runs one frame before any test sends an event. Presses and drags change the angle at
 * once, while frames bring the spring back, the turned graphic and the vehicle's input. The angle
 * lives in static fields, which the fixture sets back for every test.
 */
#include "game/controls/SteeringWheelScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineFixture.h"
#include "vehicle/VehicleInputs.h"

namespace game::testing {
namespace {

using engine::PointerEventType;

// A wheel graphic on a 1280 x 720 canvas: 240 px square, its centre 200 px in from the bottom-left corner.
class SteeringWheel : public testing_support::EngineFixture {
  protected:
    static constexpr glm::vec2 kCentre{200.0f, 200.0f};
    static constexpr float kRadius = 100.0f;

    SteeringWheel() {
        // Static values outlive a test, so without this a wheel would start at the angle the last
        // test left.
        SteeringWheelScript::wheelAngle = 0.0f;
        SteeringWheelScript::wheelPrevAngle = 0.0f;
        vehicle::VehicleInputs::reset();
        load([&](engine::Scene& s) {
            auto& canvas = s.createObject("HUD").addComponent<engine::Canvas>();
            canvas.referenceResolution = {1280.0f, 720.0f};
            graphic_ = &s.createObject("Wheel", &canvas.object());
            auto& rect = graphic_->addComponent<engine::RectLayout>();
            rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
            rect.anchoredPosition = kCentre;
            rect.sizeDelta = {240.0f, 240.0f};
            graphic_->addComponent<engine::Image>();
            // An entry the scene gave the graphic; the wheel's own come after it.
            auto& trigger = graphic_->addComponent<engine::PointerEventTrigger>();
            trigger.entries.push_back(
                {PointerEventType::PointerDown, [this](const auto&) { ++scenePresses_; }});
            wheel_ = &s.createObject("Steering").addComponent<SteeringWheelScript>();
            // Has to be set before the first frame, when the script starts and needs the graphic.
            wheel_->UI_Element = graphic_;
        });
        // The same size as the canvas reference, so canvas units and screen pixels agree.
        engine->input().setScreenSize({1280.0f, 720.0f});
        frames(1);
        // The angle logic is tested around a known centre, whatever the layout gives.
        wheel_->centerPoint = kCentre;
    }

    // Goes straight to the trigger instead of through the engine's pointer input, so the handlers
    // have run when this returns.
    void send(PointerEventType type, glm::vec2 p) {
        graphic_->getComponent<engine::PointerEventTrigger>()->dispatch(type, {p, 0});
    }
    // The point on the circle `degrees` clockwise from the top.
    static glm::vec2 around(float degrees, float radius = kRadius) {
        // Sine goes to x and cosine to y, which puts 0 degrees at the top and makes angles grow
        // clockwise: 0 gives (200, 300), 90 gives (300, 200).
        const float r = glm::radians(degrees);
        return kCentre + radius * glm::vec2(std::sin(r), std::cos(r));
    }
    // Presses at `from` and drags in steps of `step` degrees (negative: counter-clockwise) to `to`.
    void circle(float from, float to, float step) {
        // Does not release, so the wheel is still held afterwards. `to` is reached only if whole
        // steps lead there: 0 to 90 by 15 sends six drags, the last at 90.
        send(PointerEventType::PointerDown, around(from));
        for (float a = from + step; step > 0 ? a <= to : a >= to; a += step) {
            send(PointerEventType::Drag, around(a));
        }
    }

    engine::SceneObject* graphic_ = nullptr;
    SteeringWheelScript* wheel_ = nullptr;
    int scenePresses_ = 0;
};

TEST_F(SteeringWheel, AQuarterTurnClockwiseFromTheTopGivesNinetyDegrees) {
    circle(0.0f, 90.0f, 15.0f);

    EXPECT_NEAR(wheel_->GetAngle(), 90.0f, 1e-3f);
    // The value is the angle over the 200 degree limit: 90 / 200.
    EXPECT_NEAR(SteeringWheelScript::GetClampedValue(), 0.45f, 1e-5f);
    EXPECT_TRUE(wheel_->wheelBeingHeld);
}

TEST_F(SteeringWheel, AQuarterTurnCounterClockwiseGivesMinusNinety) {
    circle(0.0f, -90.0f, -15.0f);

    EXPECT_NEAR(wheel_->GetAngle(), -90.0f, 1e-3f);
}

TEST_F(SteeringWheel, CirclingPastTheLimitStopsAtItInEitherDirection) {
    // Samples off the vertical axis: a sample exactly at the top or bottom may fall on either side.
    circle(5.0f, 715.0f, 10.0f);
    EXPECT_EQ(wheel_->GetAngle(), 200.0f);
    EXPECT_EQ(SteeringWheelScript::GetClampedValue(), 1.0f);

    // Starts at the point where the first circle ended, with the wheel still at 200. The way back
    // has to leave that limit and run into the other one.
    circle(715.0f, -715.0f, -10.0f);
    EXPECT_EQ(wheel_->GetAngle(), -200.0f);
    EXPECT_EQ(SteeringWheelScript::GetClampedValue(), -1.0f);
}

TEST_F(SteeringWheel, MovementNearTheCentreLeavesTheAngleAndLeavingTheZoneDoesNotJump) {
    circle(0.0f, 30.0f, 15.0f);
    const float turned = wheel_->GetAngle();

    // Only 15 px from the centre, where a small movement swings the direction widely, so it must
    // not turn the wheel.
    send(PointerEventType::Drag, around(120.0f, 15.0f));
    send(PointerEventType::Drag, kCentre);  // the centre itself has no direction
    EXPECT_EQ(wheel_->GetAngle(), turned);

    // The wheel stands at 30 and must stay there. If the drag outside the zone were measured from
    // the last one outside, at 30 degrees, it would turn the wheel back to 0.
    send(PointerEventType::Drag, around(0.0f, 5.0f));
    send(PointerEventType::Drag, around(0.0f));
    EXPECT_EQ(wheel_->GetAngle(), turned);
    EXPECT_FALSE(std::isnan(SteeringWheelScript::wheelPrevAngle));
}

TEST_F(SteeringWheel, TheReleaseCountsItsLastMovementAndLetsGo) {
    send(PointerEventType::PointerDown, around(0.0f));
    // No drag comes between, so the 60 degrees can only come from the release itself.
    send(PointerEventType::PointerUp, around(60.0f));

    EXPECT_NEAR(wheel_->GetAngle(), 60.0f, 1e-3f);
    EXPECT_FALSE(wheel_->wheelBeingHeld);
}

TEST_F(SteeringWheel, HandlersFollowTheEntriesTheScenePutThere) {
    const auto& entries = graphic_->getComponent<engine::PointerEventTrigger>()->entries;
    // The scene's own entry comes first, then the wheel's three.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].type, PointerEventType::PointerDown);
    EXPECT_EQ(entries[2].type, PointerEventType::Drag);
    EXPECT_EQ(entries[3].type, PointerEventType::PointerUp);

    // One press has to reach both handlers for PointerDown, the scene's and the wheel's.
    send(PointerEventType::PointerDown, around(0.0f));
    EXPECT_EQ(scenePresses_, 1);
    EXPECT_TRUE(wheel_->wheelBeingHeld);
}

TEST_F(SteeringWheel, HeldTheWheelKeepsItsAngleTheGraphicShowsItAndTheVehicleSteersByIt) {
    circle(0.0f, 30.0f, 15.0f);

    // Half a second without events: a released wheel would spring back in this time, a held one
    // must not.
    frames(30);

    EXPECT_NEAR(wheel_->GetAngle(), 30.0f, 1e-3f);
    // Negative because a positive turn about z is counter-clockwise on screen, while the wheel's
    // angle grows clockwise.
    EXPECT_NEAR(graphic_->localEulerAngles().z, -30.0f, 1e-3f);
    // 30 / 200 of the full lock.
    EXPECT_NEAR(vehicle::VehicleInputs::wheelValue, 0.15f, 1e-5f);
}

struct SpringBackCase {
    const char* name;
    float releasedAt;
    float timeScale;
    int frames;
    float dt;
    float angleAfter;
};

class SpringBack : public SteeringWheel, public ::testing::WithParamInterface<SpringBackCase> {};

TEST_P(SpringBack, TheReleasedWheelReturnsToTheCentreOnGameTime) {
    const SpringBackCase& c = GetParam();
    // The angle is written directly and the wheel is never pressed, so it counts as released from
    // the first frame.
    SteeringWheelScript::wheelAngle = c.releasedAt;
    engine->time().timeScale = c.timeScale;

    frames(c.frames, c.dt);

    // Exact: 100 less 31 steps of 3.125 leaves 3.125, and one more gives 0. A 0.02 s frame would
    // take 4 degrees from an angle of 1, but the wheel stops at 0 and does not swing past.
    EXPECT_EQ(wheel_->GetAngle(), c.angleAfter);
}

// 1/64 s frames keep the steps exact: 200 degrees per second gives 3.125 per frame.
const SpringBackCase kSpringBackCases[] = {
    {"HundredDegreesAlmostBackAfter31Frames", 100.0f, 1.0f, 31, 1.0f / 64.0f, 3.125f},
    {"HundredDegreesBackAfterHalfASecond", 100.0f, 1.0f, 32, 1.0f / 64.0f, 0.0f},
    {"FromTheLeftAsWell", -100.0f, 1.0f, 32, 1.0f / 64.0f, 0.0f},
    {"AStepBeyondTheAngleEndsExactlyAtZero", 1.0f, 1.0f, 1, 0.02f, 0.0f},
    {"FrozenTimeHoldsIt", 100.0f, 0.0f, 64, 1.0f / 64.0f, 100.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpringBack, ::testing::ValuesIn(kSpringBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads a scene of its own, because the fixture overwrites the centre the script took.
TEST_F(SteeringWheel, TheCentreIsTheMiddleOfTheGraphicOnScreenTakenOnceAtStart) {
    load([&](engine::Scene& s) {
        auto& canvas = s.createObject("HUD").addComponent<engine::Canvas>();
        canvas.referenceResolution = {1280.0f, 720.0f};
        graphic_ = &s.createObject("Wheel", &canvas.object());
        auto& rect = graphic_->addComponent<engine::RectLayout>();
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.anchoredPosition = {300.0f, 250.0f};
        rect.sizeDelta = {240.0f, 160.0f};
        wheel_ = &s.createObject("Steering").addComponent<SteeringWheelScript>();
        wheel_->UI_Element = graphic_;
    });
    frames(1);
    EXPECT_EQ(wheel_->centerPoint, glm::vec2(300.0f, 250.0f));

    // Moving the graphic after the start must not move the centre the angles are measured around.
    graphic_->getComponent<engine::RectLayout>()->anchoredPosition = {600.0f, 400.0f};
    frames(1);
    EXPECT_EQ(wheel_->centerPoint, glm::vec2(300.0f, 250.0f));
}

}  // namespace
}  // namespace game::testing
