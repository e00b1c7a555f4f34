// When the level stands still, as a player meets it, judged by what the level decides once time could
// have run out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "e2e/ShippedScene.h"
#include "engine/SceneObject.h"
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
    game.seed({{"tutorialdone", 1}});  // no guide caption holds the countdown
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

// What the countdown had left when the autopilot's drive ended, from the game's outcome line.
float clockLeft(const RunResult& r) {
    const auto at = r.out.find(", clock ");
    return at == std::string::npos ? -1.0f : std::strtof(r.out.c_str() + at + 8, nullptr);
}

// A first-timer reads the first level's guide on a countdown that stands still while its captions show
// (from the objective dialog's closing to the win); a returning player, who sees no guide, is timed.
TEST(PlayFreeze, TheFirstLevelsGuideHoldsTheCountdownWhileItsCaptionsShow) {
    const std::string script = intoLevelOneWithTheObjectiveUp() +
                               "tap Generic_UI_Controllers.ObjectiveOk\nwait 3\n" + Scripts::drive();
    GameRun firstTimer;
    const RunResult first = firstTimer.play(script);
    if (GameRun::lacksAutopilot(first)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    GameRun returning;
    returning.seed({{"tutorialdone", 1}});
    const RunResult again = returning.play(script);
    ASSERT_EQ(first.status, 0) << first.summary();
    ASSERT_EQ(again.status, 0) << again.summary();
    const auto limit = static_cast<float>(levelOneSeconds());
    EXPECT_GT(clockLeft(first), limit - 0.5f) << first.out;
    EXPECT_EQ(first.intPref("tutorialdone"), 1) << "the win ends the guide";
    ASSERT_TRUE(first.has("BestTimeDay1"));
    EXPECT_GT(std::stof(first.prefs.at("BestTimeDay1")), 5.0f) << "the record counts the time driven";
    EXPECT_LT(clockLeft(again), limit - 3.0f) << again.out;
    EXPECT_GE(clockLeft(again), 0.0f) << again.out;
}

// The continue's rewarded video, and the interstitial shown on top of it, stand over a level whose time
// stands still: the player comes back to the restart point with the countdown as it was.
TEST(PlayFreeze, TheContinuesVideoAndTheAdAboveItDoNotUseUpTheCountdown) {
    GameRun game;
    game.seed({{"tutorialdone", 1}});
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
    game.seed({{"tutorialdone", 1}});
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
