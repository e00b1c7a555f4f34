// The player's own saved game: what the demo, a second game process and a linked preferences file do to it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/GameRun.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A returning player: consent answered, night mode, three levels won.
const std::map<std::string, int> kReturningPlayer = {
    {"GDPRPolicy", 1}, {"mode", 2}, {"levelno", 4}, {"cash", 12345}, {"LevelLock2", 1}, {"LevelLock3", 1}};

TEST(PlayerStore, TheDemoPassesOnEveryRunAndLeavesThePlayersSavedGameAsItWas) {
    GameRun game;
    GameRun::seedFile(game.playerPrefsPath(), kReturningPlayer);
    const std::string saved = contentOf(game.playerPrefsPath());
    ASSERT_FALSE(saved.empty());
    for (int run = 1; run <= 3; ++run) {
        const RunResult r = game.launchAsPlayer("");
        if (GameRun::lacksAutopilot(r)) {
            GTEST_SKIP() << "this build's game has no autopilot command yet";
        }
        ASSERT_EQ(r.status, 0) << "run " << run << ": " << r.summary();
        EXPECT_NE(r.out.find("level 1 (day): win"), std::string::npos) << "run " << run << ":\n" << r.out;
        // It played on a store of its own that started empty.
        EXPECT_LT(r.intPref("cash"), 12345) << r.out;
        EXPECT_EQ(contentOf(game.playerPrefsPath()), saved) << "run " << run << " changed the saved game";
    }
}

TEST(PlayerStore, TheDemoGivenAPreferencesFilePlaysOnIt) {
    GameRun game;
    const RunResult r = game.launch("");
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_NE(contentOf(game.prefsPath()).find("levelno"), std::string::npos);
}

}  // namespace
