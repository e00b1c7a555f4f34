/*
 * Walks the guide through its four hints in a small scene built in code, with a car, a hint panel
 * and an object in place of the objective dialog. The early steps change one condition, such as
 * the car's speed, and run a frame for the guide to notice; the last hint and the end follow from
 * raised events with no frame between. The stored "tutorialdone" outlives a scene load, which is
 * how a second play finds the guide finished.
 */
#include "game/hud/FirstLevelGuide.h"

#include <gtest/gtest.h>

#include "engine/ui/UiComponents.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineFixture.h"
#include "vehicle/VehicleController.h"

namespace game::testing {
namespace {

class FirstLevelGuideTest : public testing_support::EngineFixture {
  protected:
    // The level number is stored before the load, and the car is announced by an event after it,
    // once the guide exists. Each call replaces car and guide, so pointers taken from an earlier
    // play must not be used.
    void play(int level) {
        engine->prefs().setInt(keys::levelno, level);
        load([this](engine::Scene& s) {
            car = &s.createObject("Car").addComponent<vehicle::VehicleController>();
            guide = &s.createObject("Hud").addComponent<FirstLevelGuide>();
            guide->panel = &s.createObject("GuidePanel");
            guide->hintText = &s.createObject("Hint", guide->panel).addComponent<engine::Text>();
            guide->waitFor = &s.createObject("ObjectiveDialog");
            guide->hints = {"drive", "steer", "gate", "park"};
        });
        EventManager::SwitchVehicleControlsEvent.Raise(&car->object());
        frames(1);
    }
    bool showing(const char* hint) const {
        return guide->panel->activeSelf() && guide->hintText->text == hint;
    }

    vehicle::VehicleController* car = nullptr;
    FirstLevelGuide* guide = nullptr;
};

TEST_F(FirstLevelGuideTest, HintsFollowOneAnotherAsEachIsDoneAndTheWinEndsTheGuideForGood) {
    play(1);
    EXPECT_FALSE(guide->panel->activeSelf()) << "not over the objective dialog";
    guide->waitFor->setActive(false);
    frames(1);
    EXPECT_TRUE(showing("drive"));
    car->steerAngleDegrees = 20.0f;  // steering before driving does not skip the drive hint
    frames(1);
    EXPECT_TRUE(showing("drive"));
    car->speedMetresPerSecond = 3.0f;
    frames(1);
    EXPECT_TRUE(showing("steer"));
    // The wheel is still at 20 degrees from before, so the steer hint is done one frame after it
    // appears, with no new input.
    frames(1);
    EXPECT_TRUE(showing("gate"));
    EventManager::ParkingBarActiveEvent.Raise(true);
    EXPECT_TRUE(showing("park"));
    EXPECT_FALSE(engine->prefs().hasKey("tutorialdone"));
    EventManager::GameCompleteEvent.Raise();
    EXPECT_FALSE(guide->panel->activeSelf());
    EXPECT_EQ(engine->prefs().getInt("tutorialdone"), 1);

    play(1);
    guide->waitFor->setActive(false);
    frames(1);
    EXPECT_FALSE(guide->panel->activeSelf()) << "done once, never again";
}

TEST_F(FirstLevelGuideTest, SkippingStoresItDoneAndOtherLevelsHaveNoGuide) {
    play(2);
    guide->waitFor->setActive(false);
    frames(1);
    EXPECT_FALSE(guide->panel->activeSelf());

    // Playing level 2 did not store the guide as done, so it still shows here.
    play(1);
    guide->waitFor->setActive(false);
    frames(1);
    ASSERT_TRUE(showing("drive"));
    guide->Skip();
    EXPECT_FALSE(guide->panel->activeSelf());
    EXPECT_EQ(engine->prefs().getInt("tutorialdone"), 1);
}

}  // namespace
}  // namespace game::testing
