// The player aids as they look in the window, each against its reference image: the level tiles with
// their records, the same panel in a tall phone-shaped window (letterboxed, with a banner sized like a
// real one), the completion dialog's stars, the night's headlights and the parking coach with the
// reversing guide lines. Each test plays the game in an offscreen window, as a player would.
#include <gtest/gtest.h>

#ifdef CURBSIDE_HAVE_SDL

#include <map>
#include <memory>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "engine/Log.h"
#include "engine/backends/sdl_gl/GlTestSupport.h"
#include "engine/image/ImageFile.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"

namespace {

using e2e::GameRun;
using e2e::Scripts;

// A returning player: consent given, the guide done unless `guide`, and the given records.
void seedPlayer(const GameRun& game, bool guide, const std::map<std::string, float>& floats = {},
                const std::map<std::string, int>& ints = {}) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(game.prefsPath()));
    prefs.setInt("GDPRPolicy", 1);
    if (!guide) {
        prefs.setInt("tutorialdone", 1);
    }
    for (const auto& [key, value] : ints) {
        prefs.setInt(key, value);
    }
    for (const auto& [key, value] : floats) {
        prefs.setFloat(key, value);
    }
    prefs.flush();
}

void expectLooksAsItShould(GameRun& game, const std::string& script, const std::string& name,
                           const std::string& extraArgs = "") {
    const std::string shot = game.folder() + "/" + name + ".png";
    const e2e::RunResult r = game.playInWindow(script, shot, extraArgs);
    ASSERT_EQ(r.status, 0) << r.summary();
    engine::RgbaImage drawn;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::readPng(shot, drawn, error)) << error;
    gl_test::expectMatchesReference(drawn, name);
}

TEST(PlayerAidsLook, TheLevelTilesWithPadlocksStarsAndBestTimes) {
    GameRun game;
    seedPlayer(game, false, {{"BestTimeDay1", 11.0f}, {"BestTimeDay2", 14.5f}, {"BestTimeDay3", 40.2f}},
               {{"StarsDay1", 3},
                {"StarsDay2", 2},
                {"StarsDay3", 1},
                {"LevelLock1", 1},
                {"LevelLock2", 1},
                {"LevelLock3", 1}});
    expectLooksAsItShould(
        game,
        Scripts::toMenu() + Scripts::toGarage(1) +
            "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\nwait 0.5\nquit\n",
        "level_tiles");
}

TEST(PlayerAidsLook, ATallPhoneWindowLetterboxesTheMenuUnderARealSizedBanner) {
    GameRun game;
    seedPlayer(game, false, {}, {{"LevelLock1", 1}});
    expectLooksAsItShould(
        game,
        Scripts::toMenu() + Scripts::toGarage(1) +
            "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\nwait 0.5\nquit\n",
        "tall_window_levels", "--window 1080x2400");
}

TEST(PlayerAidsLook, TheCompletionDialogLightsItsStars) {
    GameRun game;
    seedPlayer(game, false, {}, {{"LevelLock1", 1}});
    expectLooksAsItShould(game,
                          Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(1) +
                              "autopilot\nwait 0.5\nclose-ad\nwait 3\nquit\n",
                          "completion_stars");
}

TEST(PlayerAidsLook, HeadlightsLightTheRoadByNight) {
    GameRun game;
    seedPlayer(game, false, {}, {{"LevelLock1", 1}});
    expectLooksAsItShould(
        game,
        Scripts::toMenu() + Scripts::toGarage(2) + Scripts::toLevel(1) + "hold throttle 1\nwait 0.5\nquit\n",
        "night_headlights");
}

TEST(PlayerAidsLook, TheCoachAndTheGuideLinesWhileReversingIntoTheBay) {
    GameRun game;
    seedPlayer(game, false, {}, {{"LevelLock1", 1}});
    expectLooksAsItShould(game,
                          Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(1) +
                              // Through the gate into the bay, stop, then back out of it.
                              "hold throttle 3\nwait 2\nhold brake 1.5\nhold brake 0.6\nquit\n",
                          "coach_reversing");
}

}  // namespace

#endif
