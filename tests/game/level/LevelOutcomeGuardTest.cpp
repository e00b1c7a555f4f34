#include "game/core/LevelOutcomeGuard.h"

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "SignalRecorder.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"

namespace game::testing {
namespace {

// One outcome per attempt, on the level's own road. The back key's pause toggle sets the time scale back
// to 1 behind the end dialogs; `unfreeze` does what it does to time. A continue sets the time scale to 1
// and raises ResetVehicleEvent.
class OneOutcomePerAttempt : public LevelPlayFixture {
  protected:
    void SetUp() override {
        LevelSceneOptions options;
        options.levelsMin = {0, 0};
        options.levelsSec = {8, 8};
        start(1, eModeState::Advanced, 0, options);
        takeAllCheckpoints(1, 0);
    }
    void unfreeze() { engine->time().timeScale = 1.0f; }
    void continueAfterCrash() {
        unfreeze();
        EventManager::ResetVehicleEvent.Raise();
    }
    std::size_t outcomes() const { return wins.count() + fails.count() + timeUps.count(); }

    SignalRecorder<> wins{EventManager::GameCompleteEvent};
    SignalRecorder<> fails{EventManager::GameFailEvent};
    SignalRecorder<> timeUps{EventManager::GameTimeUpEvent};
};

TEST_F(OneOutcomePerAttempt, AfterAWinNeitherAFurtherPendingWinNorTheCountdownNorAContactDecidesAgain) {
    parkInto(1, 0, 10);  // a win pending 2 s from now
    seconds(1.0f);
    enter(level->spot(1, 0, 0));  // counter 11: a second win pending
    seconds(1.05f);
    ASSERT_EQ(wins.count(), 1u);
    const int levelnoAfterWin = engine->prefs().getInt(keys::levelno);

    unfreeze();
    seconds(8.0f);  // the second pending win comes due and the countdown runs out
    for (int i = 0; i < 3; ++i) {
        hit(level->cone(i));
    }
    enter(level->tagged("over"));

    EXPECT_EQ(outcomes(), 1u);
    EXPECT_GE(log.count("level outcome dropped: this attempt already has one"), 3);
    EXPECT_EQ(engine->prefs().getInt(keys::levelno), levelnoAfterWin);
    EXPECT_EQ(engine->prefs().getInt(keys::cash), 2500);
}

TEST_F(OneOutcomePerAttempt, AFailThenAContinueThenAWinCountsTheWin) {
    enter(level->tagged("over"));
    ASSERT_EQ(fails.count(), 1u);

    continueAfterCrash();
    parkInto(1, 0, 10);
    seconds(2.05f);

    EXPECT_EQ(fails.count(), 1u);
    EXPECT_EQ(wins.count(), 1u);
}

TEST_F(OneOutcomePerAttempt, AWinPendingWhenTheAttemptFailedDoesNotLandAfterTheContinue) {
    parkInto(1, 0, 10);
    seconds(1.0f);
    for (int i = 0; i < 3; ++i) {
        hit(level->cone(i));
    }
    ASSERT_EQ(fails.count(), 1u);

    continueAfterCrash();
    seconds(3.0f);

    EXPECT_EQ(wins.count(), 0u);
    EXPECT_EQ(log.count("level outcome dropped: it was scheduled before the continue"), 1);
}

TEST_F(OneOutcomePerAttempt, AFinishPendingWhenTheAttemptFailedDoesNotLandAfterTheContinue) {
    enter(level->tagged("finalcheck"));
    enter(level->tagged("over"));

    continueAfterCrash();
    seconds(3.0f);

    EXPECT_EQ(wins.count(), 0u);
    EXPECT_EQ(fails.count(), 1u);
}

TEST_F(OneOutcomePerAttempt, ANewLevelSceneStartsUndecided) {
    enter(level->tagged("over"));
    ASSERT_EQ(fails.count(), 1u);

    start(1, eModeState::Advanced);
    enter(level->tagged("over"));

    EXPECT_EQ(fails.count(), 2u);
}

}  // namespace
}  // namespace game::testing
