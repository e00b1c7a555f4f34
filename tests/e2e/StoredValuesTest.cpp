// Stored values that a damaged or foreign preferences file may hold, met by the real game as a returning
// player meets them: each counts as absent, and the game goes on with the default.

#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

TEST(StoredValues, ChoicesOutsideTheirSetsAreAskedAgainOrReplacedByTheDefaults) {
    GameRun game;
    game.seed({{"GDPRPolicy", 9}, {"transmision", 7}, {"SteeringControlType", -1}});
    // The consent dialog shows again, and the level starts with the automatic layout of arrow buttons and
    // hand brake, which a player can tap.
    const RunResult r = game.play(Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) +
                                  "tap-object SteerLeft\ntap-object HandBrake\nquit\n");
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("GDPRPolicy", -9), 1);
    EXPECT_EQ(r.intPref("transmision"), 1);
    EXPECT_EQ(r.intPref("SteeringControlType"), 2);
}

}  // namespace

namespace {

// A level number below 1 plays level 1; winning it opens level 2, which the next-level button plays. The
// cash, near the largest storable amount, stops there.
TEST(StoredValues, AWinFromADamagedLevelNumberIsBookedForTheLevelPlayed) {
    GameRun game;
    game.seed({{"GDPRPolicy", 1}, {"levelno", -5}, {"cash", 2147483000}});
    const std::string toLevels = "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n";
    const RunResult r =
        game.play(Scripts::toMenu() + Scripts::toGarage(1) + toLevels + "tap Menu_UI_Controllers.Play\n" +
                  Scripts::afterReload() + Scripts::drive() + "tap Generic_UI_Controllers.NextLevel\n" +
                  Scripts::afterReload() + "quit\n");
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("levelno"), 2);
    EXPECT_EQ(r.intPref("LevelLock1"), 1);
    EXPECT_FALSE(r.has("LevelLock-5"));
    EXPECT_EQ(r.intPref("cash"), 2147483647);
    EXPECT_NE(r.out.find("level 1 (day): win"), std::string::npos) << r.out;
}

}  // namespace
