/*
 * Checks that the steering view shows the wheel, the two buttons or neither, depending on the
 * static steering settings.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "vehicle/SteeringControlsView.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace {

class SteeringControlsViewTest : public testing_support::EngineFixture {
  protected:
    // The settings are static and outlive the test, so they go back to their defaults for
    // whichever test runs next.
    ~SteeringControlsViewTest() override { vehicle::VehiclePhysicsSettings::reset(); }
};

TEST_F(SteeringControlsViewTest, ShowsOnlyTheControlTheSettingsSelect) {
    struct Case {
        bool steerWithWheel;
        bool steerWithAccelerometer;
        bool wheelShown;
        bool buttonsShown;
    };
    const Case cases[] = {
        {true, false, true, false},   // on-screen wheel
        {false, false, false, true},  // left and right buttons
        {false, true, false, false},  // tilt: no steering control on screen
    };
    engine::SceneObject *wheel = nullptr, *left = nullptr, *right = nullptr;
    load([&](engine::Scene& s) {
        auto& hud = s.createObject("HUD");
        wheel = &hud.addChild("Wheel");
        left = &hud.addChild("Left");
        right = &hud.addChild("Right");
        auto& view = hud.addComponent<vehicle::SteeringControlsView>();
        view.wheel = wheel;
        view.buttons = {left, right};
    });
    // The cases run in turn on one scene, so controls must come back as well as go away: the
    // buttons are hidden in the first case, shown in the second and hidden again in the third.
    for (const Case& c : cases) {
        vehicle::VehiclePhysicsSettings::steerWithWheel = c.steerWithWheel;
        vehicle::VehiclePhysicsSettings::steerWithAccelerometer = c.steerWithAccelerometer;
        // The view gets one frame to pick up the changed settings.
        frames(1);
        EXPECT_EQ(wheel->activeSelf(), c.wheelShown);
        EXPECT_EQ(left->activeSelf(), c.buttonsShown);
        EXPECT_EQ(right->activeSelf(), c.buttonsShown);
    }
}

}  // namespace
