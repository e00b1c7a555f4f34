/*
 * Tests the pedal and gear logic without a physics world: update() takes the pedals, a speed in
 * metres per second, the automatic and reverse switches and a time step, and returns the forces to
 * apply. The drivetrain remembers its direction and gear between calls, so a test first brings it
 * into the wanted state with earlier calls and then looks at the last one.
 */
#include "vehicle/Drivetrain.h"

#include <gtest/gtest.h>

using vehicle::DriveCommand;
using vehicle::Drivetrain;
using vehicle::Pedals;

namespace {

struct GearCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool startInReverse;
    Pedals pedals;
    float speed;
    bool automatic;
    bool reverseSelected;
    bool expectReverse;
    int expectForceSign;  // -1 backwards, 0 none, 1 forwards
};

class Gears : public ::testing::TestWithParam<GearCase> {};

}  // namespace

TEST_P(Gears, ThePedalsAndTheGearBoxPickTheDirectionAndTheForce) {
    const GearCase& c = GetParam();
    Drivetrain drivetrain;
    if (c.startInReverse) {
        // The brake at a standstill with the automatic is what selects reverse. The assertion ends
        // the case here if that fails, since the rest would then test the wrong start.
        drivetrain.update({0.0f, 1.0f, false}, 0.0f, true, false, 1.0f / 60.0f);
        ASSERT_TRUE(drivetrain.reversing());
    }
    const DriveCommand command =
        drivetrain.update(c.pedals, c.speed, c.automatic, c.reverseSelected, 1.0f / 60.0f);
    EXPECT_EQ(drivetrain.reversing(), c.expectReverse);
    // The difference of the two comparisons is the sign of the force: 1 - 0 for forwards, 0 - 1
    // for backwards, 0 - 0 for none.
    EXPECT_EQ((command.driveForce > 0.0f) - (command.driveForce < 0.0f), c.expectForceSign);
    EXPECT_EQ(drivetrain.gear() < 0, c.expectReverse);
}

INSTANTIATE_TEST_SUITE_P(
    All, Gears,
    ::testing::Values(
        GearCase{"throttleDrivesForward", false, {1, 0, false}, 0.0f, true, false, false, 1},
        GearCase{"brakeWhileRollingOnlyBrakes", false, {0, 1, false}, 3.0f, true, false, false, 0},
        GearCase{"brakeAtAStandstillSelectsReverseAndDrivesBack",
                 false,
                 {0, 1, false},
                 0.0f,
                 true,
                 false,
                 true,
                 -1},
        GearCase{"throttleInReverseBrakesWhileRollingBack", true, {1, 0, false}, -3.0f, true, false, true, 0},
        GearCase{"throttleAtAStandstillSelectsDriveAgain", true, {1, 0, false}, 0.0f, true, false, false, 1},
        GearCase{"bothPedalsDoNotDrive", false, {1, 1, false}, 2.0f, true, false, false, 0},
        GearCase{"manualReverseDrivesBackOnTheThrottle", false, {1, 0, false}, 0.0f, false, true, true, -1},
        GearCase{"manualBrakeAtAStandstillStaysInDrive", false, {0, 1, false}, 0.0f, false, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Drivetrain, OffThePedalsTheEngineBrakesAndTheHandbrakeHoldsTheRearWheels) {
    Drivetrain drivetrain;
    const DriveCommand coasting = drivetrain.update({0, 0, false}, 5.0f, true, false, 1.0f / 60.0f);
    EXPECT_GT(coasting.brakeForce, 0.0f);
    EXPECT_FLOAT_EQ(coasting.handbrakeForce, 0.0f);
    const DriveCommand held = drivetrain.update({0, 0, true}, 5.0f, true, false, 1.0f / 60.0f);
    // The same speed and pedals apart from the handbrake, so the two results compare directly.
    EXPECT_GT(held.handbrakeForce, coasting.brakeForce);
}

TEST(Drivetrain, TheRevsClimbThroughTheGearsAndShiftUp) {
    Drivetrain drivetrain;
    // Two seconds at a constant speed give the gear and the revs time to settle before they are
    // read.
    for (int i = 0; i < 120; ++i) {
        drivetrain.update({1, 0, false}, 4.0f, true, false, 1.0f / 60.0f);
    }
    EXPECT_EQ(drivetrain.gear(), 1);
    const float low = drivetrain.rpm();
    for (int i = 0; i < 120; ++i) {
        drivetrain.update({1, 0, false}, 30.0f, true, false, 1.0f / 60.0f);
    }
    EXPECT_GT(drivetrain.gear(), 2);
    EXPECT_GT(drivetrain.rpm(), low);
    EXPECT_LE(drivetrain.rpm(), Drivetrain::kRedlineRpm);
}
