/*
 * The tests write brake, direction and steering values straight into a VehicleController, let the
 * engine run, and then read which of the four lamp groups are active. The fixture builds one car
 * with the controller, a child object per lamp group and the lights component wired to those
 * children. A check counts only after frames() or seconds() has run, since drive() changes nothing
 * but the controller's fields.
 */
#include "vehicle/VehicleLights.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "vehicle/VehicleController.h"

namespace {

using Direction = vehicle::VehicleController::Direction;

class VehicleLightsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        load([this](engine::Scene& s) {
            auto& car = s.createObject("Car");
            controller = &car.addComponent<vehicle::VehicleController>();
            controller->readsPlayerControls = false;
            brake = &car.addChild("Brake");
            reverse = &car.addChild("Reverse");
            left = &car.addChild("Left");
            right = &car.addChild("Right");
            // The groups start dark, so a lamp found lit later was switched on during the test and
            // not left on from creation.
            for (engine::SceneObject* group : {brake, reverse, left, right}) {
                group->setActive(false);
            }
            lights = &car.addComponent<vehicle::VehicleLights>();
            lights->brakeLights = brake;
            lights->reverseLights = reverse;
            lights->leftIndicators = left;
            lights->rightIndicators = right;
        });
    }
    // Steering is signed: in the cases below -25 degrees lights the left group and 30 degrees the
    // right one.
    void drive(float brakeInput, Direction direction, float steerDegrees) {
        controller->brakeInput = brakeInput;
        controller->direction = direction;
        controller->steerAngleDegrees = steerDegrees;
    }

    vehicle::VehicleController* controller = nullptr;
    vehicle::VehicleLights* lights = nullptr;
    engine::SceneObject *brake = nullptr, *reverse = nullptr, *left = nullptr, *right = nullptr;
};

TEST_F(VehicleLightsTest, EachLampGroupFollowsWhatTheDriverDoes) {
    struct Case {
        const char* what;
        float brake;
        Direction direction;
        float steer;
        bool brakeOn, reverseOn, leftOn, rightOn;
    };
    // The rows bracket the thresholds without naming them: a brake input of 0.02 stays dark while
    // 0.8 lights, and 10 degrees of steering stays dark while 25 lights.
    const Case cases[] = {
        {"cruising", 0.0f, Direction::Drive, 3.0f, false, false, false, false},
        {"braking", 0.8f, Direction::Drive, 0.0f, true, false, false, false},
        {"a touch of the pedal", 0.02f, Direction::Drive, 0.0f, false, false, false, false},
        {"reversing", 0.0f, Direction::Reverse, 0.0f, false, true, false, false},
        {"braking in reverse", 1.0f, Direction::Reverse, 0.0f, true, true, false, false},
        {"sharp left", 0.0f, Direction::Drive, -25.0f, false, false, true, false},
        {"sharp right while reversing", 0.0f, Direction::Reverse, 30.0f, false, true, false, true},
        {"a gentle bend", 0.0f, Direction::Drive, -10.0f, false, false, false, false},
    };
    for (const Case& c : cases) {
        drive(c.brake, c.direction, c.steer);
        frames(1);
        EXPECT_EQ(brake->activeSelf(), c.brakeOn) << c.what;
        EXPECT_EQ(reverse->activeSelf(), c.reverseOn) << c.what;
        EXPECT_EQ(left->activeSelf(), c.leftOn) << c.what;
        EXPECT_EQ(right->activeSelf(), c.rightOn) << c.what;
        drive(0.0f, Direction::Drive, 0.0f);
        frames(1);  // straighten up between cases, so each turn starts its blink afresh
    }
}

TEST_F(VehicleLightsTest, TheIndicatorBlinksWhileTheWheelsStayTurnedAndGoesOutWithTheCar) {
    // The blink time is the length of one phase, not of a whole cycle: lit after the first frame,
    // dark 0.25 s later, lit again at 0.5 s.
    lights->blinkSeconds = 0.25f;
    drive(0.0f, Direction::Drive, 28.0f);
    frames(1);
    EXPECT_TRUE(right->activeSelf());
    seconds(0.25f);
    EXPECT_FALSE(right->activeSelf());
    seconds(0.25f);
    EXPECT_TRUE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());
    // Full brake in reverse brings on the brake and reverse groups as well, so the last loop tests
    // lamps that had to be put out, not just ones that were already dark.
    drive(1.0f, Direction::Reverse, 28.0f);
    frames(1);
    lights->object().setActive(false);  // the car put away: no lamp stays lit on its own
    for (engine::SceneObject* group : {brake, reverse, left, right}) {
        EXPECT_FALSE(group->activeSelf()) << group->name();
    }
}

}  // namespace
