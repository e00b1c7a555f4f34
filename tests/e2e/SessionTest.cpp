// The whole game, headless, as a player plays it: each test is one or more launches of the real binary
// with a script, on a preferences file of its own, judged by the stored values and the exit status.

#include <gtest/gtest.h>

#include <algorithm>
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

// Level 1's countdown bounds its time bonus: the reward is four times the seconds left (no scoring
// checkpoint on that course).
int levelOneSeconds() {
    e2e::ShippedScene level("level", 2);
    const auto* timer = level.find("Managers/Timer")->getComponent<game::Timer>();
    return timer->levelsMin[0] * 60 + timer->levelsSec[0];
}

#define SKIP_WITHOUT_AUTOPILOT(r)                                         \
    if (GameRun::lacksAutopilot(r)) {                                     \
        GTEST_SKIP() << "this build's game has no autopilot command yet"; \
    }

TEST(Session, FirstLaunchToTheFirstWinStoresWhatTheRulesSay) {
    GameRun game;
    const RunResult r =
        game.play(Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) + Scripts::drive() +
                  // The completion dialog is up: its next-level button can be tapped.
                  "tap Generic_UI_Controllers.NextLevel\nwait 0.5\n");
    SKIP_WITHOUT_AUTOPILOT(r);
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("GDPRPolicy", -9), 1);
    EXPECT_EQ(r.intPref("mode"), 1);
    EXPECT_EQ(r.intPref("vehicleno", -1), 0);
    EXPECT_EQ(r.intPref("levelno"), 2);
    EXPECT_EQ(r.intPref("LevelLock0"), 1);
    EXPECT_EQ(r.intPref("LevelLock1"), 1);
    EXPECT_FALSE(r.has("LevelLock2"));
    EXPECT_EQ(r.intPref("rateuscount"), 1);
    const int reward = r.intPref("cash") - 2500;
    EXPECT_GT(reward, 0) << "the time bonus is paid on top of 2500";
    EXPECT_LE(reward, 4 * levelOneSeconds());
}

TEST(Session, ReplayThenNextLevelThenTheRateUsPromptOnTheThirdWin) {
    GameRun game;
    const RunResult r = game.play(
        Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) + Scripts::drive() +
        "tap Generic_UI_Controllers.GameRestartLevelComplete\n" + Scripts::afterReload() + Scripts::drive() +
        "tap Generic_UI_Controllers.NextLevel\n" + Scripts::afterReload() + Scripts::drive() +
        // Third completion: the prompt stands in for the completion dialog, which shows once it is closed.
        "tap Generic_UI_Controllers.RateUsLater\nwait 0.3\ntap-object NextLevelButton\nwait 0.5\nquit\n");
    SKIP_WITHOUT_AUTOPILOT(r);
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("levelno"), 3);
    EXPECT_EQ(r.intPref("LevelLock1"), 1);
    EXPECT_EQ(r.intPref("LevelLock2"), 1);
    EXPECT_EQ(r.intPref("rateuscount", -9), 0);
    EXPECT_GT(r.intPref("cash"), 3 * 2500);
}

TEST(Session, AFailIsContinuedFromTheRestartPointAfterARewardedVideo) {
    GameRun game;
    const RunResult r =
        game.play(Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) +
                  // Backing off the course into the out-of-bounds volume fails the level.
                  "hold brake 5\nwait 0.5\n"
                  "tap Generic_UI_Controllers.WatchVideoBtn\nwait 0.5\nclose-ad\nwait 1.5\n"
                  // The interstitial shown over the video: the level is in play once it is closed.
                  "close-ad\n" +
                  Scripts::drive());
    SKIP_WITHOUT_AUTOPILOT(r);
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("levelno"), 2) << "the continued attempt is won";
    EXPECT_EQ(r.intPref("LevelLock1"), 1);
    EXPECT_GT(r.intPref("cash"), 2500);
}

TEST(Session, AVehicleIsBoughtOnceTheCashSufficesAndThenDriven) {
    GameRun game;
    // Fresh install: the saloon (2500) cannot be bought yet; level 1 is won with the hatchback.
    const RunResult first = game.play(Scripts::firstLaunch(true) + Scripts::toGarage(1) +
                                      "tap Menu_UI_Controllers.GaragePanelButtonsCall(1)\nwait 0.3\n"
                                      "tap Menu_UI_Controllers.BuyBtn\nwait 0.3\n"
                                      "tap Menu_UI_Controllers.GaragePanelButtonsCall(2)\nwait 0.3\n" +
                                      Scripts::toLevel(1) + Scripts::drive());
    SKIP_WITHOUT_AUTOPILOT(first);
    ASSERT_EQ(first.status, 0) << first.summary();
    EXPECT_FALSE(first.has("vehicle1lock"));
    const int cash = first.intPref("cash");
    ASSERT_GE(cash, 2500);

    const RunResult bought = game.play(Scripts::toMenu() + Scripts::toGarage(1) +
                                       "tap Menu_UI_Controllers.GaragePanelButtonsCall(1)\nwait 0.3\n"
                                       "tap Menu_UI_Controllers.BuyBtn\nwait 0.3\nquit\n");
    ASSERT_EQ(bought.status, 0) << bought.summary();
    EXPECT_EQ(bought.intPref("vehicle1lock"), 1);
    EXPECT_EQ(bought.intPref("cash"), cash - 2500);
    EXPECT_EQ(bought.intPref("vehicleno"), 1);

    // The garage shows the first vehicle after the mode choice; the next one is the bought saloon.
    const RunResult driven = game.play(Scripts::toMenu() + Scripts::toGarage(1) +
                                       "tap Menu_UI_Controllers.GaragePanelButtonsCall(1)\nwait 0.3\n" +
                                       Scripts::toLevel(2) + Scripts::drive());
    ASSERT_EQ(driven.status, 0) << driven.summary();
    EXPECT_EQ(driven.intPref("vehicleno"), 1);
    EXPECT_EQ(driven.intPref("levelno"), 3);
    EXPECT_GT(driven.intPref("cash"), cash);
}

// A script whose last command must fail as hidden: everything before it succeeded.
void expectLastCommandHidden(const std::string& script, const RunResult& r, const std::string& command) {
    EXPECT_EQ(r.status, 3) << r.summary();
    const auto lastLine = std::count(script.begin(), script.end(), '\n');
    std::string where = ":";  // appended: GCC 12 warns falsely of an overlap when a literal is prepended
    where += std::to_string(lastLine) + ": " + command + ": the ";
    EXPECT_NE(r.err.find(where), std::string::npos) << r.summary();
    EXPECT_NE(r.err.find("is hidden, inactive or covered"), std::string::npos) << r.summary();
}

TEST(Session, SettingsChosenInTheMenuAreInForceInTheLevel) {
    GameRun game;
    const std::string openSettings = "tap Menu_UI_Controllers.SettingBtn(true)\nwait 0.5\n";
    const std::string closeSettings = "tap Menu_UI_Controllers.SettingBtn(false)\nwait 0.5\n";
    // Manual gearbox and the wheel: the level shows the gear box and the on-screen wheel, not the buttons.
    const std::string manualScript =
        Scripts::firstLaunch(true) + openSettings +
        "tap GameSettings.SetTransmisionNext\ntap GameSettings.SetSteering(false)\n"
        "tap GameSettings.SetMetricsNext\ntap GameSettings.SetMusicNext\n" +
        closeSettings + Scripts::toGarage(1) + Scripts::toLevel(1) +
        "tap VehicleInputButton.SelectReverse\ntap-object SteeringWheel\n"
        "tap-object SteerLeft\n";
    const RunResult manual = game.play(manualScript);
    expectLastCommandHidden(manualScript, manual, "tap-object SteerLeft");
    EXPECT_EQ(manual.intPref("transmision"), 2);
    EXPECT_EQ(manual.intPref("SteeringControlType"), 1);
    EXPECT_EQ(manual.intPref("metrics"), 2);
    EXPECT_EQ(manual.intPref("music", -1), 0);
    EXPECT_EQ(manual.intPref("sound"), 1);

    // Automatic and the left/right buttons: those and the hand brake show, the gear box does not.
    const std::string automaticScript =
        Scripts::toMenu() + openSettings +
        "tap GameSettings.SetTransmisionNext\ntap GameSettings.SetSteering(true)\n" + closeSettings +
        Scripts::toGarage(1) + Scripts::toLevel(1) +
        "tap-object SteerLeft\ntap-object HandBrake\n"
        "tap VehicleInputButton.SelectReverse\n";
    const RunResult automatic = game.play(automaticScript);
    expectLastCommandHidden(automaticScript, automatic, "tap VehicleInputButton.SelectReverse");
    EXPECT_EQ(automatic.intPref("transmision"), 1);
    EXPECT_EQ(automatic.intPref("SteeringControlType"), 2);
    EXPECT_EQ(automatic.intPref("metrics"), 2) << "the other settings stay as chosen";
}

TEST(Session, PauseButtonAndBackKeyShowAndHideThePauseDialog) {
    GameRun game;
    // Pausing also shows an interstitial over the pause dialog, closed first. After the last back key the
    // dialog is gone, so its resume button cannot be tapped.
    const std::string script = Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) +
                               "tap Generic_UI_Controllers.GamePause(true)\nwait 0.5\nclose-ad\n"
                               "tap Generic_UI_Controllers.GamePause(false)\nwait 0.3\n"
                               "key back\nwait 0.5\nclose-ad\ntap-object ResumeButton\nwait 0.3\n"
                               "key back\nwait 0.3\nclose-ad\nkey back\nwait 0.3\n"
                               "tap Generic_UI_Controllers.GamePause(false)\n";
    expectLastCommandHidden(script, game.play(script), "tap Generic_UI_Controllers.GamePause(false)");
}

TEST(Session, APauseLongerThanTheCountdownStillLeavesTheLevelToWin) {
    GameRun game;
    const RunResult r =
        game.play(Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) +
                  "key back\nwait 0.3\nclose-ad\nwait 60\nkey back\nwait 0.3\n" + Scripts::drive());
    SKIP_WITHOUT_AUTOPILOT(r);
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("levelno"), 2) << "the countdown stood still while paused";
}

TEST(Session, TheBackKeyOpensTheMenusExitDialogWhoseYesQuits) {
    GameRun game;
    const RunResult r =
        game.play(Scripts::firstLaunch(true) +
                  "key back\nwait 0.3\ntap Menu_UI_Controllers.ExitBtnYes\nwait 1\n" + Scripts::toGarage(2));
    EXPECT_EQ(r.status, 0) << r.summary();
    EXPECT_FALSE(r.has("mode")) << "the game quit before the rest of the script";
}

TEST(Session, DeclinedConsentIsNotAskedAgainOnLaterLaunches) {
    GameRun game;
    const RunResult declined =
        game.play(Scripts::firstLaunch(false) + "tap Menu_UI_Controllers.TapToPlay\nquit\n");
    ASSERT_EQ(declined.status, 0) << declined.summary();
    EXPECT_EQ(declined.intPref("GDPRPolicy", -9), 0);

    const RunResult asked = game.play("wait 0.5\ntap AdsManager.SetGDPRActivation(true)\nquit\n");
    EXPECT_EQ(asked.status, 3) << "no consent dialog to answer: " << asked.summary();
    EXPECT_EQ(asked.intPref("GDPRPolicy", -9), 0);

    const RunResult later = game.play(Scripts::toMenu() + Scripts::toGarage(2) + "quit\n");
    EXPECT_EQ(later.status, 0) << later.summary();
    EXPECT_EQ(later.intPref("GDPRPolicy", -9), 0);
    EXPECT_EQ(later.intPref("mode"), 2);
}

TEST(Session, WithoutAScriptTheDemoPlaysLevelOne) {
    GameRun game;
    const RunResult r = game.launch("");
    SKIP_WITHOUT_AUTOPILOT(r);
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("GDPRPolicy", -9), 1);
    EXPECT_EQ(r.intPref("mode"), 1);
    EXPECT_EQ(r.intPref("levelno"), 2);
}

}  // namespace
