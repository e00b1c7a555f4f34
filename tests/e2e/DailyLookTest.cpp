// The day's level and the ghost as they look in the window, each against its reference image: the level
// grid's DAILY tile with the day's record, the day's level at its start, and a best run's ghost driving
// beside the car. Each test plays the game in an offscreen window, as a player would.
#include <gtest/gtest.h>

#ifdef CURBSIDE_HAVE_SDL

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

// A returning player (consent given, guide done) with a record of the day's level (GameRun::kToday).
void seedPlayer(const GameRun& game) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(game.prefsPath()));
    prefs.setInt("GDPRPolicy", 1);
    prefs.setInt("tutorialdone", 1);
    prefs.setInt("LevelLock1", 1);
    prefs.setInt("DailyStars20270314", 2);
    prefs.setFloat("DailyBest20270314", 23.4f);
    prefs.flush();
}

void expectLooksAsItShould(GameRun& game, const std::string& script, const std::string& name) {
    const std::string shot = game.folder() + "/" + name + ".png";
    const e2e::RunResult r = game.playInWindow(script, shot);
    ASSERT_EQ(r.status, 0) << r.summary();
    engine::RgbaImage drawn;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::readPng(shot, drawn, error)) << error;
    gl_test::expectMatchesReference(drawn, name);
}

TEST(DailyLook, TheDailyTileShowsTheDaysDateAndRecord) {
    GameRun game;
    seedPlayer(game);
    expectLooksAsItShould(
        game,
        Scripts::toMenu() + Scripts::toGarage(2) +
            "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\nwait 0.5\nquit\n",
        "daily_tile");
}

TEST(DailyLook, TheDaysLevelByDay) {
    GameRun game;
    seedPlayer(game);
    expectLooksAsItShould(game,
                          Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toDaily() + "wait 0.5\nquit\n",
                          "daily_level");
}

TEST(DailyLook, TheBestRunsGhostDrivesBesideTheCar) {
    GameRun game;
    seedPlayer(game);
    const e2e::RunResult won = game.play(Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(1) +
                                         Scripts::drive() + "quit\n");
    if (GameRun::lacksAutopilot(won)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(won.status, 0) << won.summary();
    expectLooksAsItShould(game,
                          Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(1) + "wait 2\nquit\n",
                          "ghost_beside_car");
}

}  // namespace

#endif
