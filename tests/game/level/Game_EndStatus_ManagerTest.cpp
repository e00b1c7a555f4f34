/*
 * Raises the win, fail and time-up signals on a scene that holds only the level-end manager, then
 * checks the time scale and the stored preferences. A win reads the stored level and cash, so
 * tests set these first and compare them afterwards, while a fail or a time-up must store nothing.
 */
#include "game/level/Game_EndStatus_Manager.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineFixture.h"

namespace game::testing {
namespace {

class LevelOutcome : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        load([](engine::Scene& s) { s.createObject("GameFlow").addComponent<Game_EndStatus_Manager>(); });
        frames(1);
    }
};

TEST_F(LevelOutcome, WinningLevelOneOnAFreshInstallAdvancesUnlocksAndPays) {
    engine->prefs().setInt(keys::levelno, 1);

    EventManager::GameCompleteEvent.Raise();

    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_EQ(engine->prefs().getInt(keys::levelno), 2);
    EXPECT_EQ(engine->prefs().getInt("LevelLock1"), 1);
    EXPECT_EQ(engine->prefs().getInt(keys::cash), 2500);
}

TEST_F(LevelOutcome, WinningTheSameLevelAgainPaysAgainAndSetsTheSameLock) {
    engine->prefs().setInt(keys::levelno, 3);
    engine->prefs().setInt(keys::cash, 700);
    EventManager::GameCompleteEvent.Raise();
    // The first win moved the level on to 4, so it is set back to 3 to win the same level again.
    engine->prefs().setInt(keys::levelno, 3);  // replay after the win

    EventManager::GameCompleteEvent.Raise();

    EXPECT_EQ(engine->prefs().getInt(keys::levelno), 4);
    EXPECT_EQ(engine->prefs().getInt("LevelLock3"), 1);
    // Both wins pay in full: 700 + 2500 + 2500 = 5700.
    EXPECT_EQ(engine->prefs().getInt(keys::cash), 5700);
}

// A stored value near the edge of the 32-bit range (a long career, or a damaged store) stops at the edge
// instead of wrapping to its opposite sign.
TEST_F(LevelOutcome, TheRewardAndTheNextLevelStopAtTheLargestStorableNumber) {
    engine->prefs().setInt(keys::levelno, 2147483647);
    // Adding 2500 would give 2147485500, which is 1853 above the largest 32-bit value, so the sum
    // has to be limited. The level already stands at that maximum and must stay there.
    engine->prefs().setInt(keys::cash, 2147483000);

    EventManager::GameCompleteEvent.Raise();

    EXPECT_EQ(engine->prefs().getInt(keys::cash), 2147483647);
    EXPECT_EQ(engine->prefs().getInt(keys::levelno), 2147483647);
    EXPECT_EQ(engine->prefs().getInt("LevelLock2147483647"), 1);
}

TEST_F(LevelOutcome, AFailOrATimeUpOnlyFreezesTime) {
    for (Signal<>* outcome : {&EventManager::GameFailEvent, &EventManager::GameTimeUpEvent}) {
        // Time is set running again for each signal; otherwise the freeze from the first would
        // hide a second that does nothing.
        engine->time().timeScale = 1.0f;
        outcome->Raise();
        EXPECT_EQ(engine->time().timeScale, 0.0f);
    }
    // This test stores nothing itself, so an empty store proves that neither signal wrote a level,
    // a lock or cash.
    EXPECT_TRUE(engine->prefs().values().empty());
}

}  // namespace
}  // namespace game::testing
