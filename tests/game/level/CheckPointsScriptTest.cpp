/*
 * Drives the player's vehicle into the tagged course volumes of a Beginner level and checks what
 * each contact does to the score, the time scale, the camera and the outcome. The fixture loads
 * the scene and runs its first frame before each test, the recorders count the events raised, and
 * delayed effects are reached by letting seconds pass.
 */
#include "game/level/CheckPointsScript.h"

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "SignalRecorder.h"
#include "game/core/Constants.h"
#include "vehicle/ChaseCamera.h"

namespace game::testing {
namespace {

class CheckPoints : public LevelPlayFixture {
  protected:
    void SetUp() override { start(1, eModeState::Beginner); }

    // Being members, the recorders exist before SetUp loads the level.
    SignalRecorder<int> score{EventManager::SetScoreTextEvent};
    SignalRecorder<> picks{EventManager::CheckPointPickEvent};
    SignalRecorder<> wins{EventManager::GameCompleteEvent};
    SignalRecorder<> fails{EventManager::GameFailEvent};
};

struct ScoringCase {
    const char* tag;
    int points;
};

class ScoringCheckpoint : public CheckPoints, public ::testing::WithParamInterface<ScoringCase> {};

TEST_P(ScoringCheckpoint, PaysItsPointsAndBecomesTheRestartPoint) {
    engine::SceneObject& check = level->tagged(GetParam().tag);

    enter(check);

    // ASSERT stops the test here when no score arrived, since last() would have nothing to return.
    ASSERT_EQ(score.count(), 1u);
    EXPECT_EQ(score.last(), GetParam().points);
    EXPECT_EQ(picks.count(), 1u);
    EXPECT_FALSE(check.activeSelf());
    EXPECT_EQ(Constants::lastCheckpoint.get(), &check);
    EXPECT_EQ(Constants::checkpointscount, 1);
}

INSTANTIATE_TEST_SUITE_P(Tags, ScoringCheckpoint,
                         ::testing::Values(ScoringCase{"check1", 100}, ScoringCase{"check2", 200},
                                           ScoringCase{"check3", 500}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(CheckPoints, SlowMotionHandsTheCameraToTheCompletionViewAndSlowsTime) {
    seconds(0.6f);  // the completion view is looked up 0.5 s into the level
    engine::SceneObject& volume = level->tagged("slowmotion");

    enter(volume);

    EXPECT_FALSE(volume.activeSelf());
    EXPECT_EQ(timeScale(), 0.4f);
    EXPECT_EQ(level->chaseRig->getComponent<vehicle::ChaseCamera>()->target, level->completionView);
}

TEST_F(CheckPoints, TheFinishRestoresTimeShowsTheEffectAndWinsTwoSecondsLater) {
    seconds(0.6f);  // the effect is looked up 0.5 s into the level
    // Slowing time to 0.4 first makes the later 1.0 prove a restoration and not just the starting
    // value.
    enter(level->tagged("slowmotion"));

    enter(level->tagged("finalcheck"));

    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(level->confetti->activeSelf());
    // 1.9 s and then 0.15 s more bracket the two-second delay: no win yet at 1.9 s, one by 2.05 s.
    seconds(1.9f);
    EXPECT_EQ(wins.count(), 0u);
    seconds(0.15f);
    EXPECT_EQ(wins.count(), 1u);
}

TEST_F(CheckPoints, TheOutOfBoundsVolumeFailsTheLevel) {
    enter(level->tagged("over"));

    EXPECT_EQ(fails.count(), 1u);
    // The outcome manager in the scene answers the fail event by freezing time.
    EXPECT_EQ(timeScale(), 0.0f);
}

}  // namespace
}  // namespace game::testing
