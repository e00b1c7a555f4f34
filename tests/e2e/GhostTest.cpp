// The ghost of the best run, end to end: a win keeps its run beside the preferences, the next launch drives
// it beside the car, and a damaged ghost file is set aside with one message while the game plays on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two launches of one GameRun share a folder, which is how the second finds the ghost that the
// first one wrote. The first must win the level, since the file is expected only after a win; the
// second just enters the same level and waits, and the log shows whether a ghost was loaded.
TEST(Ghost, AWinsRunIsKeptAndDrivesBesideTheCarAtTheNextLaunch) {
    GameRun game;
    const std::string ghost = game.folder() + "/ghosts/Day01.ghost";
    const RunResult won = game.play(Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) +
                                    Scripts::drive() + "quit\n");
    // This comes before the status check, because a build without the autopilot ends with status 3
    // and would fail there instead of being skipped.
    if (GameRun::lacksAutopilot(won)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(won.status, 0) << won.summary();
    ASSERT_TRUE(std::filesystem::exists(ghost)) << won.summary();
    EXPECT_NE(won.err.find("ghost : kept "), std::string::npos) << won.summary();

    const RunResult again =
        game.play(Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(1) + "wait 1\nquit\n");
    ASSERT_EQ(again.status, 0) << again.summary();
    EXPECT_NE(again.err.find("ghost : "), std::string::npos) << again.summary();
    EXPECT_NE(again.err.find(" poses of Hatchback"), std::string::npos) << again.summary();
}

// Wins once to get a real ghost file, damages it between the launches, then enters the level and
// restarts it within a single launch. The restart matters for the count: a game that tried the bad
// file again on reload would print the message twice.
TEST(Ghost, ADamagedGhostFileIsSetAsideWithOneMessageAndTheLevelPlaysOn) {
    GameRun game;
    const std::string ghost = game.folder() + "/ghosts/Day01.ghost";
    const RunResult won = game.play(Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) +
                                    Scripts::drive() + "quit\n");
    if (GameRun::lacksAutopilot(won)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_TRUE(std::filesystem::exists(ghost)) << won.summary();
    std::string bytes = readAll(ghost);
    // Flipping one bit always changes the byte (0x41 becomes 0x01) and leaves the file's length
    // alone, so the damage can only be noticed from the content.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x40);
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before the next launch.
    std::ofstream(ghost, std::ios::binary | std::ios::trunc) << bytes;

    const RunResult r = game.play(Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(1) +
                                  "wait 1\ntap Generic_UI_Controllers.GamePause(true)\nwait 0.5\nclose-ad\n"
                                  "tap Generic_UI_Controllers.GameRestart\n" +
                                  Scripts::afterReload() + "quit\n");
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(occurrences(r.err, "damaged ghost file " + ghost), 1) << r.summary();
    EXPECT_FALSE(std::filesystem::exists(ghost));
    // With the original name gone, equal bytes under the new name show that the file was moved
    // aside and not rewritten or deleted.
    EXPECT_EQ(readAll(ghost + ".damaged"), bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(r.err.find(" poses of "), std::string::npos) << "no ghost drives: " << r.summary();
}

}  // namespace
