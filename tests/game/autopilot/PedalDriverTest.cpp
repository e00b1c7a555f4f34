/*
 * Gives a new PedalDriver one target speed and one current speed and checks which controls it
 * works. Each table row is a single call, so the answer has to be right on the first step, with
 * nothing remembered from earlier ones. Speeds below zero mean moving backwards.
 */
#include "game/autopilot/detail/PedalDriver.h"

#include <gtest/gtest.h>

using game::autopilot::DriverControls;
using game::autopilot::PedalDriver;

namespace {

struct PedalCase {
    const char* name;
    double target;
    double speed;
    bool automatic;
    bool inReverse;
    float throttle;  // expected; -1 for "some"
    // Follows the same rule as throttle: -1 for some, otherwise the exact value.
    float brake;
    bool handbrake;
    bool reverseGear;
};

class Pedals : public ::testing::TestWithParam<PedalCase> {};

// A negative expectation accepts any pressure above zero. Otherwise the match is exact, so an
// expected 0 means the pedal is not touched at all.
bool matches(float actual, float expected) {
    return expected < 0.0f ? actual > 0.0f : actual == expected;
}

}  // namespace

TEST_P(Pedals, TheAutopilotWorksTheControlsAsAPlayerWould) {
    const PedalCase& c = GetParam();
    PedalDriver driver;
    const DriverControls out = driver.drive(c.target, c.speed, c.automatic, c.inReverse, 1.0 / 60.0);
    EXPECT_TRUE(matches(out.throttle, c.throttle)) << "throttle " << out.throttle;
    EXPECT_TRUE(matches(out.brake, c.brake)) << "brake " << out.brake;
    EXPECT_EQ(out.handbrake, c.handbrake);
    EXPECT_EQ(out.reverseGear, c.reverseGear);
}

// In automatic reverse the pedals swap roles: the brake drives backwards, and at -3 with target 0
// the throttle slows the car. Only a manual gearbox asks for reverseGear.
INSTANTIATE_TEST_SUITE_P(
    All, Pedals,
    ::testing::Values(
        PedalCase{"forwardOnTheThrottle", 3.0, 0.0, true, false, -1, 0, false, false},
        PedalCase{"automaticReverseIsSelectedWithTheBrake", -1.5, 0.0, true, false, 0, -1, false, false},
        PedalCase{"automaticReverseDrivesOnTheBrakePedal", -1.5, 0.0, true, true, 0, -1, false, false},
        PedalCase{"automaticDriveIsSelectedWithTheThrottle", 2.0, -0.2, true, true, -1, 0, false, false},
        PedalCase{"aFastStopUsesTheBrakePedal", 0.0, 5.0, true, false, 0, -1, false, false},
        PedalCase{"inAutomaticReverseTheThrottleBrakes", 0.0, -3.0, true, true, -1, 0, false, false},
        PedalCase{"theLastMetrePerSecondIsStoppedByTheHandbrake", 0.0, 0.6, true, false, 0, 0, true, false},
        PedalCase{"tooFastForTheTargetAtWalkingPaceUsesTheHandbrakeNotThePedal", 0.2, 0.85, true, false, 0, 0,
                  true, false},
        PedalCase{"manualReverseUsesTheGearBoxAndTheThrottle", -1.5, 0.0, false, false, -1, 0, false, true},
        PedalCase{"manualRollingTheWrongWayBrakesFirst", 2.0, -1.0, false, false, 0, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });
