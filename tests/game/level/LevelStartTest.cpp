/*
 * Checks how the stored level, mode and vehicle choices turn into a running level, and which level
 * a win is credited to. The tests go through start(), which stores the choices, builds the scene
 * and runs the first frame, and then compare live objects, static state, signals and log lines.
 * Values outside the scene's two levels, two modes and two vehicles are included, to pin down how
 * they are clamped.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "LevelPlayFixture.h"
#include "SignalRecorder.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/core/Constants.h"
#include "game/level/ParkingDetectionScript.h"

namespace game::testing {
namespace {

// The inputs mix bases: levelno counts from 1 and vehicleno from 0. The expected group, layout and
// vehicle are 0-based child indices, so levelno 2 in Advanced mode expects group 1, layout 1.
struct StartCase {
    const char* name;
    int levelno;
    eModeState mode;
    int vehicleno;
    bool vehicleManagerFirst;
    // What is expected live.
    int group;
    int layout;
    int vehicle;
    const char* logLine;  // the clamping line, or "" for none
};

// Out-of-range choices go to the nearest valid one: levelno 9 plays level 2 (layout 1), levelno 0
// plays level 1 (layout 0), and vehicleno 7 takes car 1.
const StartCase kStartCases[] = {
    {"DayLevel1", 1, eModeState::Beginner, 0, false, 0, 0, 0, ""},
    {"NightLevel2Car1", 2, eModeState::Advanced, 1, false, 1, 1, 1, ""},
    {"VehicleManagerStartsFirst", 2, eModeState::Advanced, 1, true, 1, 1, 1, ""},
    {"LevelBeyondTheLastIsClamped", 9, eModeState::Beginner, 0, false, 0, 1, 0,
     "warning: levelno 9 is outside 1..2; using 2"},
    {"LevelZeroIsClamped", 0, eModeState::Beginner, 0, false, 0, 0, 0,
     "warning: levelno 0 is outside 1..2; using 1"},
    {"VehicleBeyondTheLastIsClamped", 1, eModeState::Beginner, 7, false, 0, 0, 1,
     "warning: vehicleno 7 is outside 0..1; using 1"},
    {"NoModeChosenUsesTheBeginnerGroup", 2, eModeState{0}, 0, false, 0, 1, 0,
     "warning: modeSelectionState 0 is outside 1..2; using 1"},
};

class LevelStart : public LevelPlayFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, ActivatesOnlyTheStoredLayoutAndVehicleAndPlacesTheVehicleOnItsStartMarker) {
    const StartCase& c = GetParam();
    LevelSceneOptions options;
    options.vehicleManagerFirst = c.vehicleManagerFirst;
    // The menu's choice passes on; its stale state from an earlier attempt does not.
    Constants::GameOver = true;
    // Has to be set before start(), so that the zero expected below proves a reset and not just an
    // untouched default.
    Constants::checkpointscount = 3;

    LevelScene& scene = start(c.levelno, c.mode, c.vehicleno, options);

    for (int g = 0; g < 2; ++g) {
        for (int l = 0; l < 2; ++l) {
            // Active in the hierarchy means that both the layout and its group are on, so a layout
            // switched on under the wrong group fails here.
            EXPECT_EQ(scene.layout(g, l).activeInHierarchy(), g == c.group && l == c.layout) << g << "/" << l;
        }
    }
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(scene.vehicle(v).activeSelf(), v == c.vehicle) << v;
    }
    // Uses the expected index, not player(): the fixture keeps the raw vehicleno, which is 7 in
    // the clamped case and has no car.
    engine::SceneObject& car = scene.vehicle(c.vehicle);
    engine::SceneObject& marker = scene.marker(c.group, c.layout);
    EXPECT_EQ(car.tag(), "Player");
    EXPECT_EQ(car.position(), marker.position());
    // The heading is derived from a rotation, so it gets a tolerance, while the position is
    // compared exactly.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(car.forward(), marker.forward(), 1e-6f)));
    EXPECT_EQ(Constants::lastCheckpoint.get(), &marker);
    EXPECT_FALSE(Constants::GameOver);
    EXPECT_EQ(Constants::checkpointscount, 0);
    EXPECT_EQ(log.count("Vehicle manager"), 1);
    // An empty string starts with the terminating zero, so cases without a clamping line skip this
    // check.
    if (*c.logLine) {
        EXPECT_GE(log.count(c.logLine), 1) << c.logLine;
    }
}

// GoogleTest builds test names from these strings, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Choices, LevelStart, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LevelStartSignals : public LevelPlayFixture {};

TEST_F(LevelStartSignals, AnnouncesTheVehicleAndRaisesTheModeWithTimeRunning) {
    // The recorders are created before start(), because the signals are raised while the scene
    // starts and would otherwise be missed.
    SignalRecorder vehicles(EventManager::SwitchVehicleControlsEvent);
    SignalRecorder modes(EventManager::SetModeStateEvent);
    engine->time().timeScale = 0.0f;  // as a frozen end dialog left it

    LevelScene& scene = start(1, eModeState::Advanced, 1);

    EXPECT_EQ(timeScale(), 1.0f);
    ASSERT_EQ(vehicles.count(), 1u);
    EXPECT_EQ(vehicles.last(), &scene.vehicle(1));
    // Once from the level setup, once after the vehicle is active.
    ASSERT_EQ(modes.count(), 2u);
    EXPECT_EQ(modes.last(), eModeState::Advanced);
}

TEST_F(LevelStartSignals, TheVehicleDetectionFindsTheLayoutOfTheStoredLevelAndMode) {
    LevelScene& scene = start(2, eModeState::Advanced);

    // Fetched after start(), once the first frame has run and the script has looked up its layout.
    // Comparing addresses shows that it holds this layout's objects and not the same-named ones of
    // another.
    auto* detection = player().getComponent<ParkingDetectionScript>();
    EXPECT_EQ(detection->checkpoints, scene.layout(1, 1).findChild("checkpoints"));
    EXPECT_EQ(detection->parking, &scene.bay(1, 1));
    EXPECT_EQ(detection->localModeState, eModeState::Advanced);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

struct BookedCase {
    const char* name;
    int stored;
    int played;  // 1-based, of the fixture's two levels
};

// Raises the win event directly, with no driving, so that just the booking of the win is tested.
class WinBookedForThePlayedLevel : public LevelPlayFixture,
                                   public ::testing::WithParamInterface<BookedCase> {};

// A stored level number outside the layouts plays the nearest level; the win advances from that level.
TEST_P(WinBookedForThePlayedLevel, AdvancesAndUnlocksFromTheLevelPlayed) {
    const BookedCase& c = GetParam();
    start(c.stored, eModeState::Beginner);
    // Starting the level has already written the clamped number back, so a stored 90 reads 2
    // before any win.
    EXPECT_EQ(engine->prefs().getInt(keys::levelno), c.played);

    EventManager::GameCompleteEvent.Raise();

    // With 90 stored, level 2 is played: the level number becomes 3, the key for level 2 is set
    // and none appears for 90.
    EXPECT_EQ(engine->prefs().getInt(keys::levelno), c.played + 1);
    EXPECT_EQ(engine->prefs().getInt(keys::levelLockKey(c.played)), 1);
    EXPECT_FALSE(engine->prefs().hasKey(keys::levelLockKey(c.stored)));
}

// Both stored values must lie outside 1 to 2. For a valid one, stored and played would be equal,
// and the last two expectations would contradict each other.
INSTANTIATE_TEST_SUITE_P(Stored, WinBookedForThePlayedLevel,
                         ::testing::Values(BookedCase{"MinusFive", -5, 1}, BookedCase{"Ninety", 90, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
