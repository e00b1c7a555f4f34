/*
 * Raises game events in a started level and checks how the player's vehicle answers. The reset
 * tests look at where the vehicle is put, whether its inputs are cleared and when it is released
 * again. The audio tests follow one child object that holds the vehicle's sounds and is switched
 * on and off by pause, outcome and the stored sound setting. The fixture has to start the level
 * first, because the player object and the markers come from it.
 */
#include "game/level/VehicleManager.h"

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "SignalRecorder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/core/Constants.h"
#include "vehicle/VehicleController.h"

namespace game::testing {
namespace {

class VehicleReset : public LevelPlayFixture {
  protected:
    void SetUp() override { start(1, eModeState::Beginner); }

    engine::Rigidbody& body() { return *player().getComponent<engine::Rigidbody>(); }
    vehicle::VehicleController& controller() { return *player().getComponent<vehicle::VehicleController>(); }
    // Gives a reset something to undo: without a new position and non-zero inputs, the checks
    // after it would pass even if nothing had happened.
    void driveOff() {
        player().setPosition({40.0f, 0.0f, 40.0f});
        controller().throttleInput = 1.0f;
        controller().steerInput = -0.5f;
    }
};

TEST_F(VehicleReset, BeforeAnyScoringCheckpointReturnsTheFrozenVehicleToTheStartMarker) {
    driveOff();

    EventManager::ResetVehicleEvent.Raise();

    EXPECT_TRUE(body().isKinematic);
    EXPECT_EQ(controller().throttleInput, 0.0f);
    EXPECT_EQ(controller().steerInput, 0.0f);
    EXPECT_EQ(player().position(), level->marker(0, 0).position());
    EXPECT_TRUE(body().takeTeleported());
}

TEST_F(VehicleReset, AfterAScoringCheckpointReturnsTheVehicleToThatCheckpoint) {
    engine::SceneObject& check = level->tagged("check2");
    // The checkpoint gets a place and a heading of its own, so that a return to the start marker
    // cannot pass for a return to the checkpoint. It has to be entered before the reset is raised.
    check.setPosition({7.0f, 0.0f, 3.0f});
    check.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    enter(check);
    driveOff();

    EventManager::ResetVehicleEvent.Raise();

    EXPECT_EQ(player().position(), check.position());
    EXPECT_EQ(player().rotation(), check.rotation());
}

TEST_F(VehicleReset, ReleasesTheVehicleAndResumesOneSecondLater) {
    SignalRecorder pauses(EventManager::GamePauseEvent);
    EventManager::ResetVehicleEvent.Raise();

    // The two waits bracket the one-second hold: at 0.95 s the body is still kinematic and no
    // signal has come, at 1.05 s it is free and a single pause signal with the value false has
    // resumed the game.
    seconds(0.95f);
    EXPECT_TRUE(body().isKinematic);
    EXPECT_EQ(pauses.count(), 0u);

    seconds(0.1f);
    EXPECT_FALSE(body().isKinematic);
    ASSERT_EQ(pauses.count(), 1u);
    EXPECT_FALSE(pauses.last());
}

// One event and the state of the audio group expected right after it. Steps build on each other,
// so a later one starts from what the earlier ones left.
struct AudioStep {
    const char* name;
    void (*act)();
    bool groupActive;
};

// These are plain functions because AudioStep holds a bare function pointer.
void pause() {
    EventManager::GamePauseEvent.Raise(true);
}
void resume() {
    EventManager::GamePauseEvent.Raise(false);
}
void crashedShown() {
    EventManager::GameCrashedEvent.Raise(true);
}
void crashedDismissed() {
    EventManager::GameCrashedEvent.Raise(false);
}
void win() {
    EventManager::GameCompleteEvent.Raise();
}
void fail() {
    EventManager::GameFailEvent.Raise();
}
void timeUp() {
    EventManager::GameTimeUpEvent.Raise();
}

struct AudioCase {
    const char* name;
    int sound;
    std::vector<AudioStep> steps;
};

class VehicleAudio : public LevelPlayFixture, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(VehicleAudio, FollowsPauseOutcomeAndTheSoundSetting) {
    const AudioCase& c = GetParam();
    // The setting has to be stored before the level starts, since the group's state is derived
    // from it during activation.
    engine->prefs().setInt(keys::sound, c.sound);
    start(1, eModeState::Beginner);
    engine::SceneObject& group = *player().findChild("All Audio Sources");
    seconds(0.2f);  // past the second lookup
    EXPECT_EQ(group.activeSelf(), c.sound != 0);

    for (const AudioStep& step : c.steps) {
        step.act();
        EXPECT_EQ(group.activeSelf(), step.groupActive) << step.name;
    }
}

// With the sound off, neither a resume nor a dismissed crash dialog may switch the group on. With
// it on, a failure silences the group, showing the dialog keeps it silent, and only the dismissal
// brings it back.
const AudioCase kAudioCases[] = {
    {"SoundOff",
     0,
     {{"pause", pause, false}, {"resume", resume, false}, {"dismiss", crashedDismissed, false}}},
    {"PauseAndResume", 1, {{"pause", pause, false}, {"resume", resume, true}}},
    {"Win", 1, {{"win", win, false}}},
    {"TimeUp", 1, {{"time up", timeUp, false}}},
    {"FailThenDismiss",
     1,
     {{"fail", fail, false}, {"shown", crashedShown, false}, {"dismiss", crashedDismissed, true}}},
};

class VehicleAudioLookup : public LevelPlayFixture {};

TEST_F(VehicleAudioLookup, AnAudioGroupThatAppearsAfterActivationIsSwitchedOffByTheSecondLookup) {
    // The vehicle package may set the group up after the vehicle was activated.
    engine->prefs().setInt(keys::sound, 0);
    start(1, eModeState::Beginner);
    // Renaming the first group after the start makes the late one the only child found under that
    // name. The wait of 0.15 s is long enough for the second lookup to reach it.
    engine::SceneObject& late = level->scene.createObject("All Audio Sources", nullptr);
    player().findChild("All Audio Sources")->setName("spare");
    late.setParent(&player());

    seconds(0.15f);

    EXPECT_FALSE(late.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleAudio, ::testing::ValuesIn(kAudioCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
