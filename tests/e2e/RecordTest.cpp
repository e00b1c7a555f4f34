// The player's records, end to end: stars and best times stored by real sessions, kept across replays,
// and shown on the level tiles of the shipped menu.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "e2e/ShippedScene.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/ui/UiComponents.h"
#include "game/menu/LevelTilesView.h"
#include "game/menu/Menu_UI_Controllers.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

// A missing key reads as 0, so a check for more than 0 also proves that the key was stored. The
// run's values are text, and std::stof throws on one that isn't a number.
float floatPref(const RunResult& r, const std::string& key) {
    return r.has(key) ? std::stof(r.prefs.at(key)) : 0.0f;
}

TEST(Records, TheDemosCleanWinStoresAtLeastTwoStarsAndItsTime) {
    GameRun game;
    const RunResult r = game.launch("");
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_GE(r.intPref("StarsDay1"), 2) << r.summary();
    EXPECT_GT(floatPref(r, "BestTimeDay1"), 0.0f);
    EXPECT_FALSE(r.has("StarsNight1"));
    EXPECT_NE(r.err.find("stars : "), std::string::npos);
}

TEST(Records, ANightWinAfterAHurdleHitEarnsNoSecondStar) {
    GameRun game;
    // Level 1 by night: a swerve to the right into the cones along the road's edge, then the autopilot wins.
    const RunResult r =
        game.play(Scripts::firstLaunch(true) + Scripts::toGarage(2) + Scripts::toLevel(1) +
                  "hold throttle 1.2\nhold right 1.2\nhold brake 1.0\n" + Scripts::drive() + "quit\n");
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    // Winning level 1 stores level 2 as the next one. The hit must cost a star, not the win, so
    // this is settled before the star count is read.
    ASSERT_EQ(r.intPref("levelno"), 2) << "the level is won all the same: " << r.summary();
    EXPECT_NE(r.err.find("hurdle hits : 1"), std::string::npos) << r.summary();
    EXPECT_EQ(r.intPref("StarsNight1"), 1);
    EXPECT_GT(floatPref(r, "BestTimeNight1"), 0.0f);
    EXPECT_FALSE(r.has("StarsDay1"));
}

// A returning player's store: consent given, the first-level guide done (its captions hold the countdown)
// and a record of level 1 by day.
void seedRecord(const GameRun& game, int stars, float seconds) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(game.prefsPath()));
    prefs.setInt("GDPRPolicy", 1);
    prefs.setInt("tutorialdone", 1);
    // The stars go in as an int and the time as a float; the tiles show nothing of a record stored
    // under the other type.
    prefs.setInt("StarsDay1", stars);
    prefs.setFloat("BestTimeDay1", seconds);
    prefs.flush();
}

TEST(Records, AReplayKeepsTheBestStarsAndTimeAndImprovesOnWorseOnes) {
    struct Case {
        int storedStars;
        float storedTime;
        bool improves;
    };
    // 1.5 s with 3 stars is a record meant to be out of reach, 99 s with 1 star one that a clean
    // win beats. The first must survive untouched, the second must give way.
    for (const Case c : {Case{3, 1.5f, false}, Case{1, 99.0f, true}}) {
        GameRun game;
        seedRecord(game, c.storedStars, c.storedTime);
        // The level is picked by its tile, so both plays run level 1 even though the first win
        // moves the stored level on to 2.
        const std::string winLevelOne =
            Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(1) + Scripts::drive() + "quit\n";
        const RunResult first = game.play(winLevelOne);
        if (GameRun::lacksAutopilot(first)) {
            GTEST_SKIP() << "this build's game has no autopilot command yet";
        }
        ASSERT_EQ(first.status, 0) << first.summary();
        const float best = floatPref(first, "BestTimeDay1");
        EXPECT_GE(first.intPref("StarsDay1"), c.improves ? 2 : 3) << first.summary();
        if (c.improves) {
            // The lower bound backs the other case: a real drive has to take longer than 1.5 s, or
            // a stored 1.5 s could be beaten.
            EXPECT_GT(best, 1.5f);
            EXPECT_LT(best, c.storedTime);
        } else {
            EXPECT_EQ(best, c.storedTime);
        }

        const RunResult replay = game.play(winLevelOne);
        ASSERT_EQ(replay.status, 0) << replay.summary();
        EXPECT_EQ(replay.intPref("StarsDay1"), first.intPref("StarsDay1"));
        EXPECT_LE(floatPref(replay, "BestTimeDay1"), best);
    }
}

// After the last level is won the game stores level 16, and Play without a tile plays level 15 again. Its
// win used to store no stars and no best time ("level 16 has no record keys").
TEST(Records, PlayWithoutATileAfterTheLastLevelRecordsTheLevelPlayed) {
    GameRun game;
    std::map<std::string, int> returning{{"GDPRPolicy", 1}, {"tutorialdone", 1}};
    // Writes fifteen keys, LevelLock0 to LevelLock14.
    for (int level = 0; level < 15; ++level) {
        returning["LevelLock" + std::to_string(level)] = 1;
    }
    game.seed(returning);
    const RunResult last = game.play(Scripts::toMenu() + Scripts::toGarage(2) + Scripts::toLevel(15) +
                                     Scripts::drive() + "quit\n");
    if (GameRun::lacksAutopilot(last)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(last.status, 0) << last.summary();
    // The second run starts from this value: with 16 stored, Play without a tile meets a number
    // beyond the last level, which is the case under test.
    ASSERT_EQ(last.intPref("levelno"), 16) << "level 15 by night is won: " << last.summary();
    ASSERT_GE(last.intPref("StarsNight15"), 1);

    // By day now, straight from the garage to Play: no tile picked.
    const RunResult again =
        game.play(Scripts::toMenu() + Scripts::toGarage(1) +
                  "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
                  "tap Menu_UI_Controllers.Play\n" +
                  Scripts::afterReload() + Scripts::drive() + "quit\n");
    ASSERT_EQ(again.status, 0) << again.summary();
    EXPECT_EQ(again.intPref("levelno"), 16) << "level 15 was played and won: " << again.summary();
    // The first run played by night, so a day record for level 15 can only come from this second
    // run.
    EXPECT_GE(again.intPref("StarsDay15"), 1) << again.summary();
    EXPECT_GT(floatPref(again, "BestTimeDay15"), 0.0f);
    EXPECT_FALSE(again.has("StarsDay16"));
}

TEST(Records, TheLevelTilesShowTheChosenModesStarsAndBestTimesAndNameTheMode) {
    e2e::ShippedScene menu("menu", 1);
    engine::SceneObject* holder = menu.find("Managers/LevelTiles");
    ASSERT_NE(holder, nullptr);
    auto* tiles = holder->getComponent<game::LevelTilesView>();
    ASSERT_NE(tiles, nullptr);
    // Fifteen levels of three stars in one flat list: star s of level n, both counted from 1, sits
    // at (n - 1) * 3 + s - 1.
    ASSERT_EQ(tiles->stars.size(), 45u);
    ASSERT_EQ(tiles->bestTimes.size(), 15u);
    engine::Preferences& prefs = menu.engine().prefs();
    prefs.setInt("StarsDay1", 2);
    prefs.setFloat("BestTimeDay1", 11.04f);
    prefs.setInt("StarsNight3", 3);
    prefs.setFloat("BestTimeNight3", 20.0f);

    // The mode is static, shared by the tests in this process, so it is put back at the end. Only
    // EXPECT checks stand in between: a failed ASSERT would return early and leave the changed
    // mode behind.
    const auto modeWas = game::Menu_UI_Controllers::modeSelectionState;
    game::Menu_UI_Controllers::modeSelectionState = game::eModeState::Beginner;
    tiles->Refresh();
    EXPECT_EQ(tiles->bestTimes[0]->text, "11.0 s");
    EXPECT_EQ(tiles->bestTimes[2]->text, "");
    // Two stars are stored for level 1 by day: index 1, its second, is lit and index 2, its third,
    // is not. Index 6 is the first star of level 3, whose three stars belong to the night.
    EXPECT_EQ(tiles->stars[1]->color, tiles->litColor);
    EXPECT_EQ(tiles->stars[2]->color, tiles->unlitColor);
    EXPECT_EQ(tiles->stars[6]->color, tiles->unlitColor);
    EXPECT_EQ(tiles->modeTitle->text, "DAY LEVELS");

    game::Menu_UI_Controllers::modeSelectionState = game::eModeState::Advanced;
    tiles->Refresh();
    EXPECT_EQ(tiles->bestTimes[0]->text, "");
    EXPECT_EQ(tiles->bestTimes[2]->text, "20.0 s");
    EXPECT_EQ(tiles->stars[0]->color, tiles->unlitColor);
    // Index 8 is 2 * 3 + 2, the third star of level 3.
    EXPECT_EQ(tiles->stars[8]->color, tiles->litColor);
    EXPECT_EQ(tiles->modeTitle->text, "NIGHT LEVELS");
    game::Menu_UI_Controllers::modeSelectionState = modeWas;
}

// A damaged record (wrong type, out of range) shows nothing on its tile; before, 99 stars lit all three.
TEST(Records, TheLevelTilesShowNothingOfADamagedRecord) {
    e2e::ShippedScene menu("menu", 1);
    auto* tiles = menu.find("Managers/LevelTiles")->getComponent<game::LevelTilesView>();
    ASSERT_NE(tiles, nullptr);
    engine::Preferences& prefs = menu.engine().prefs();
    // Each level is damaged in its own way. Level 1 has the right types but impossible values;
    // level 2 has its stars as a float and a finite but absurd time; level 3 has 0 stars and its
    // time as an int. The 2.0 and the 12 would pass for real records if the type weren't checked.
    prefs.setInt("StarsDay1", 99);
    prefs.setFloat("BestTimeDay1", std::numeric_limits<float>::infinity());
    prefs.setFloat("StarsDay2", 2.0f);
    prefs.setFloat("BestTimeDay2", 1e30f);
    prefs.setInt("StarsDay3", 0);
    prefs.setInt("BestTimeDay3", 12);

    const auto modeWas = game::Menu_UI_Controllers::modeSelectionState;
    game::Menu_UI_Controllers::modeSelectionState = game::eModeState::Beginner;
    tiles->Refresh();
    for (std::size_t level = 0; level < 3; ++level) {
        EXPECT_EQ(tiles->bestTimes[level]->text, "") << "level " << level + 1;
        for (std::size_t star = 0; star < 3; ++star) {
            EXPECT_EQ(tiles->stars[level * 3 + star]->color, tiles->unlitColor) << "level " << level + 1;
        }
    }
    game::Menu_UI_Controllers::modeSelectionState = modeWas;
}

}  // namespace
