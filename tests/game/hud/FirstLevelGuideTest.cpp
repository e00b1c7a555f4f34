/*
 * Drives the first-level guide through small scenes built in code, with a car, a hint panel, a
 * timer and, where asked, a level manager. play() stores the level, builds the scene, announces
 * the car and runs one frame; a test then closes the objective dialog and runs another before it
 * looks for a hint. Driving and steering are written straight to the car's fields, while parking
 * and the win come in as events. Stored preferences outlast a second play(), so one test can cover
 * a later visit.
 */
#include "game/hud/FirstLevelGuide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/UiComponents.h"
#include "game/core/ChosenMode.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/LevelManager.h"
#include "game/level/Timer.h"
#include "support/EngineFixture.h"
#include "vehicle/VehicleController.h"

namespace game::testing {
namespace {

class FirstLevelGuideTest : public testing_support::EngineFixture {
  protected:
    // With `levels` day layouts under a level manager created after the guide (0: no level manager).
    void play(int level, int levels = 0) {
        // Stored before the load, so that the scene starts with it; with a level manager present,
        // a number outside the levels is written back, as 0 becomes 1.
        engine->prefs().setInt(keys::levelno, level);
        ChosenMode::stored = eModeState::Beginner;
        load([this, levels](engine::Scene& s) {
            car = &s.createObject("Car").addComponent<vehicle::VehicleController>();
            guide = &s.createObject("Hud").addComponent<FirstLevelGuide>();
            guide->panel = &s.createObject("GuidePanel");
            guide->hintText = &s.createObject("Hint", guide->panel).addComponent<engine::Text>();
            guide->waitFor = &s.createObject("ObjectiveDialog");
            guide->hints = {"drive", "steer", "gate", "park"};
            if (levels > 0) {
                engine::SceneObject& root = s.createObject("LevelManager");
                root.addComponent<LevelManager>();
                engine::SceneObject& day = s.createObject("Day", &root);
                for (int i = 1; i <= levels; ++i) {
                    s.createObject("Level" + std::to_string(i), &day).setActive(false);
                }
                day.setActive(false);
            }
            timer = &s.createObject("Timer").addComponent<Timer>();
            // Fifteen entries of 1 min 30 s, so the clock starts from the same time whichever of
            // these levels is played.
            timer->levelsMin = std::vector<int>(15, 1);
            timer->levelsSec = std::vector<int>(15, 30);
        });
        // Raised after the load, when the guide exists to hear which car to watch.
        EventManager::SwitchVehicleControlsEvent.Raise(&car->object());
        frames(1);
    }
    bool showing(const char* hint) const {
        return guide->panel->activeSelf() && guide->hintText->text == hint;
    }

    vehicle::VehicleController* car = nullptr;
    FirstLevelGuide* guide = nullptr;
    Timer* timer = nullptr;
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
    // The 20 degrees set earlier still stand, so the steer hint is done on the next frame without
    // new input.
    frames(1);
    EXPECT_TRUE(showing("gate"));
    // The hint changes inside the Raise call: no frame runs before the check.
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

// A stored level number below the first plays level 1: the guide shows, as it reads the level played.
TEST_F(FirstLevelGuideTest, FollowsTheLevelPlayedNotAStoredNumberOutsideTheLevels) {
    for (const int stored : {0, -4}) {
        play(stored, 3);
        ASSERT_EQ(engine->prefs().getInt(keys::levelno), 1);
        guide->waitFor->setActive(false);
        frames(1);
        EXPECT_TRUE(showing("drive")) << "levelno " << stored;
    }
    // 9 lies past the three levels, so the last one is played, and that one has no guide.
    play(9, 3);
    guide->waitFor->setActive(false);
    frames(1);
    EXPECT_FALSE(guide->panel->activeSelf()) << "level 3 played";
}

TEST_F(FirstLevelGuideTest, SkippingStoresItDoneAndOtherLevelsHaveNoGuide) {
    play(2);
    guide->waitFor->setActive(false);
    frames(1);
    EXPECT_FALSE(guide->panel->activeSelf());

    play(1);
    guide->waitFor->setActive(false);
    frames(1);
    ASSERT_TRUE(showing("drive"));
    guide->Skip();
    EXPECT_FALSE(guide->panel->activeSelf());
    EXPECT_EQ(engine->prefs().getInt("tutorialdone"), 1);
}

// Reading the guide costs no time: the countdown stands still while a caption shows and runs once none does.
TEST_F(FirstLevelGuideTest, TheCountdownStandsStillWhileACaptionIsOnScreen) {
    play(1);
    guide->waitFor->setActive(false);
    frames(1);
    ASSERT_TRUE(showing("drive"));
    const float shownAt = Timer::sec;
    // Two seconds of frames, far more than the exact comparison below would forgive if the clock
    // ran.
    frames(120);
    EXPECT_EQ(Timer::min, 1);
    EXPECT_FLOAT_EQ(Timer::sec, shownAt);
    EXPECT_FLOAT_EQ(timer->playedSeconds(), engine->time().deltaTime) << "only the frame before the caption";

    guide->Skip();
    frames(60);
    // Sixty frames take one second off the clock once the guide has been skipped.
    EXPECT_NEAR(Timer::sec, shownAt - 1.0f, 0.05f);

    play(2);  // no guide on other levels: the countdown runs from the first frame
    frames(60);
    // 61 frames: the one play() runs and the sixty here.
    EXPECT_NEAR(timer->playedSeconds(), 61.0f / 60.0f, 0.01f);
}

}  // namespace
}  // namespace game::testing
