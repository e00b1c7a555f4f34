// Script commands as a test author meets them: `autopilot` refuses at once a level that is not in play, and
// `tap` names an object argument as the scene file writes it.

#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

using e2e::GameRun;
using e2e::Scripts;

struct NotInPlay {
    const char* what;
    std::string before;  // the script up to the autopilot command
};

TEST(ScriptCommands, AutopilotEndsAtOnceWithExitStatusThreeWhenTheLevelIsNotInPlay) {
    // The steps of toLevel() are written out here without its last part, which would tap
    // ObjectiveOk and so put the level in play.
    const std::string intoLevel =
        Scripts::firstLaunch(true) + Scripts::toGarage(1) +
        "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
        "tap Menu_UI_Controllers.SelectLevel(1)\ntap Menu_UI_Controllers.Play\nwait 1.5\n";
    const NotInPlay cases[] = {
        {"the objective dialog is up", intoLevel},
        {"the level is paused",
         intoLevel + "tap Generic_UI_Controllers.ObjectiveOk\nwait 0.3\nkey back\nwait 0.5\nclose-ad\n"},
        {"the menu, no level", Scripts::firstLaunch(true)},
    };
    for (const NotInPlay& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a run with its own empty store, because the script answers the consent
        // dialog, which appears only while no answer is stored.
        GameRun game;
        // The quit after autopilot would end the run with status 0, so a status of 3 shows that
        // the refusal stopped the script there.
        const auto r = game.play(c.before + "autopilot\nquit\n");
        if (GameRun::lacksAutopilot(r)) {
            GTEST_SKIP() << "this build's game has no autopilot command yet";
        }
        EXPECT_EQ(r.status, 3) << r.summary();
        EXPECT_NE(r.err.find(": autopilot: the level is not in play"), std::string::npos) << r.summary();
        // A finished drive prints a line such as "level 1 (day): win", so its opening words must
        // not appear in the output.
        EXPECT_EQ(r.out.find("level 1 ("), std::string::npos) << "no drive was reported";
    }
}

TEST(ScriptCommands, TapTakesAnObjectArgumentByItsPathInTheSceneFileOrByItsName) {
    const std::string inLevel = Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1);
    // The full path and the bare name must both reach the same panel, giving status 0; a path
    // whose last part does not exist must end the script with status 3.
    const std::pair<const char*, int> cases[] = {
        {"HUD/OptionsPanel", 0},
        {"OptionsPanel", 0},
        {"HUD/NoSuchPanel", 3},
    };
    for (const auto& [argument, status] : cases) {
        SCOPED_TRACE(argument);
        GameRun game;
        const auto r =
            game.play(inLevel + "tap Generic_UI_Controllers.SteeringBtn(" + argument + ")\nwait 0.3\nquit\n");
        EXPECT_EQ(r.status, status) << r.summary();
    }
}

}  // namespace
