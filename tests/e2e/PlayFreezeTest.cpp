// When the level stands still, as a player meets it, judged by what the level decides once time could
// have run out.

#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "e2e/ShippedScene.h"
#include "game/level/Timer.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

// The shipped ads configuration plays a rewarded video for 15 s and an interstitial for 5 or 6 s, closing
// them on their own.
const std::string kUntilTheVideoEnds = "wait 16\n";

// Level 1's countdown in seconds, as the shipped level scene gives it.
int levelOneSeconds() {
    e2e::ShippedScene level("level", 2);
    const auto* timer = level.find("Managers/Timer")->getComponent<game::Timer>();
    return timer->levelsMin.at(0) * 60 + timer->levelsSec.at(0);
}

std::string waitSeconds(int seconds) {
    return "wait " + std::to_string(seconds) + "\n";
}

std::string longerThanTheCountdown() {
    return waitSeconds(2 * levelOneSeconds());
}

std::string untilJustAfterTimeUp() {
    return waitSeconds(levelOneSeconds() + 1);
}

std::string intoLevelOneWithTheObjectiveUp() {
    return Scripts::firstLaunch(true) + Scripts::toGarage(1) +
           "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.SelectLevel(1)\ntap Menu_UI_Controllers.Play\nwait 1.5\n";
}

TEST(PlayFreeze, PausingAndResumingOverTheObjectiveDialogKeepsTheCountdownStill) {
    GameRun game;
    const RunResult r = game.play(intoLevelOneWithTheObjectiveUp() +
                                  "key back\nwait 0.3\nclose-ad\nkey back\n" + longerThanTheCountdown() +
                                  "tap Generic_UI_Controllers.ObjectiveOk\nwait 0.3\n" + Scripts::drive());
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_NE(r.out.find("level 1 (day): win"), std::string::npos) << r.out;
    EXPECT_EQ(r.intPref("levelno"), 2);
}

// The continue's rewarded video, and the interstitial shown on top of it, stand over a level whose time
// stands still: the player comes back to the restart point with the countdown as it was.
TEST(PlayFreeze, TheContinuesVideoAndTheAdAboveItDoNotUseUpTheCountdown) {
    GameRun game;
    const RunResult r = game.play(intoLevelOneWithTheObjectiveUp() +
                                  "tap Generic_UI_Controllers.ObjectiveOk\nwait 0.3\nhold brake 5\nwait 0.5\n"
                                  "tap Generic_UI_Controllers.WatchVideoBtn\n" +
                                  kUntilTheVideoEnds + "close-ad\nwait 1.5\n" + Scripts::drive());
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_NE(r.out.find("level 1 (day): win"), std::string::npos) << r.out;
}

// The back key over a full-screen ad closes that ad and nothing else: the pause it stands on stays, and
// over the time-up dialog's ad it pauses nothing (which would stack a second ad over the dialog).
TEST(PlayFreeze, TheBackKeyOverAFullScreenAdOnlyClosesIt) {
    GameRun game;
    game.seed({{"tutorialdone", 1}});  // no guide caption holds the countdown back from time-up
    const RunResult paused =
        game.play(intoLevelOneWithTheObjectiveUp() +
                  "tap Generic_UI_Controllers.ObjectiveOk\nwait 0.3\n"
                  "tap Generic_UI_Controllers.GamePause(true)\nwait 0.3\nkey back\nwait 0.3\n"
                  "tap Generic_UI_Controllers.GamePause(false)\nquit\n");
    EXPECT_EQ(paused.status, 0) << "the pause dialog is still up: " << paused.summary();

    const RunResult timeUp =
        game.play(Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(1) + untilJustAfterTimeUp() +
                  "key back\nwait 0.3\ntap Generic_UI_Controllers.GameRestart\nquit\n");
    EXPECT_EQ(timeUp.status, 0) << "the time-up dialog is free to tap: " << timeUp.summary();
}

}  // namespace
