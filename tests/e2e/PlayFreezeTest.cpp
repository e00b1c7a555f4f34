// When the level stands still, as a player meets it, judged by what the level decides once time could
// have run out.

#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

// Level 1 gives 21 s; every wait below is longer than that.
const std::string kLongerThanTheCountdown = "wait 40\n";

std::string intoLevelOneWithTheObjectiveUp() {
    return Scripts::firstLaunch(true) + Scripts::toGarage(1) +
           "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.SelectLevel(1)\ntap Menu_UI_Controllers.Play\nwait 1.5\n";
}

TEST(PlayFreeze, PausingAndResumingOverTheObjectiveDialogKeepsTheCountdownStill) {
    GameRun game;
    const RunResult r = game.play(intoLevelOneWithTheObjectiveUp() +
                                  "key back\nwait 0.3\nclose-ad\nkey back\n" + kLongerThanTheCountdown +
                                  "tap Generic_UI_Controllers.ObjectiveOk\nwait 0.3\n" + Scripts::drive());
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_NE(r.out.find("level 1 (day): win"), std::string::npos) << r.out;
    EXPECT_EQ(r.intPref("levelno"), 2);
}

}  // namespace
