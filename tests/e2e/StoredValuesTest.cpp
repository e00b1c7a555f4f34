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
