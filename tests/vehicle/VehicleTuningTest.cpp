/*
 * The presets are checked for plausible dimensions, turning circles and braking, and each is run
 * through a Drivetrain to see that its stated top speed is really where it stops gaining. The
 * parameterised tests run once per preset, while the last test compares presets with one another.
 */
#include "vehicle/VehicleTuning.h"

#include <gtest/gtest.h>

#include "vehicle/Drivetrain.h"

using vehicle::VehicleTuning;

class Presets : public ::testing::TestWithParam<VehicleTuning> {};

TEST_P(Presets, EachVehicleHasTheSizeHandlingAndBrakesOfARealCarOfItsKind) {
    const VehicleTuning& t = GetParam();
    EXPECT_GE(t.length, 3.8f);
    EXPECT_LE(t.length, 5.5f);
    EXPECT_GE(t.width, 1.65f);
    EXPECT_LE(t.width, 2.05f);
    EXPECT_NEAR(t.wheelbase / t.length, 0.6f, 0.05f);
    EXPECT_GE(t.turningCircle(), 10.0f);
    EXPECT_LE(t.turningCircle(), 12.2f);
    EXPECT_GE(t.brakeDeceleration(), 6.0f);
    EXPECT_LE(t.brakeDeceleration(), 9.5f);
    ASSERT_NE(VehicleTuning::findPreset(t.preset), nullptr);
    EXPECT_EQ(VehicleTuning::findPreset(t.preset)->displayName, t.displayName);
}

TEST_P(Presets, FlatOutTheEnginePullsUpToTheTopSpeedAndNoFurther) {
    const VehicleTuning& t = GetParam();
    vehicle::Drivetrain drivetrain(t);
    // Net force at a held speed with full throttle: above zero the car would still gain speed, at
    // or below zero it would not.
    const auto net = [&](float kmh) {
        const vehicle::DriveCommand c =
            drivetrain.update({1.0f, 0.0f, false}, kmh / 3.6f, true, false, 1.0f / 60.0f);
        return c.driveForce - c.resistance;
    };
    // At 90% of top speed the limiter has not begun to cut the force, as it fades only over the
    // last 4%. At top speed it reaches zero and only resistance is left.
    EXPECT_GT(net(0.9f * t.topSpeedKmh), 0.0f);
    EXPECT_LE(net(t.topSpeedKmh), 0.0f);
}

// The preset's key becomes the test name suffix, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, Presets, ::testing::ValuesIn(VehicleTuning::presets()),
                         [](const auto& info) { return info.param.preset; });

TEST(PresetTable, HoldsSixVehiclesTheCoupeFastestTheVanWidestTurning) {
    const auto& all = VehicleTuning::presets();
    ASSERT_GE(all.size(), 6u);
    const VehicleTuning& coupe = *VehicleTuning::findPreset("coupe");
    for (const VehicleTuning& t : all) {
        EXPECT_LE(t.topSpeedKmh, coupe.topSpeedKmh) << t.preset;
        EXPECT_LE(t.turningCircle(), VehicleTuning::findPreset("van")->turningCircle() + 0.5f) << t.preset;
    }
    EXPECT_EQ(VehicleTuning::findPreset("tank"), nullptr);
}
