// The day's generated level from the command line: the autopilot plays it and the outcome line is printed;
// the same date gives the same drive; a date that does not exist is one clear message.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/GameRun.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(Daily, TheAutopilotPlaysTheDaysLevelAndTheSameDateDrivesTheSame) {
    GameRun game;
    const RunResult once = game.launch("--daily 2027-03-14");
    ASSERT_EQ(once.status, 0) << once.summary();
    EXPECT_EQ(firstLine(once.out).rfind("daily 2027-03-14 (day): win, ", 0), 0u) << once.out;
    const RunResult again = game.launch("--daily 2027-03-14");
    EXPECT_EQ(firstLine(again.out), firstLine(once.out));
    EXPECT_FALSE(std::filesystem::exists(game.prefsPath())) << "the player's own store is not played on";
}

TEST(Daily, ASeedIsPlayedDirectly) {
    GameRun game;
    const RunResult r = game.launch("--daily-seed 12345");
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(firstLine(r.out).rfind("daily seed 12345 (day): ", 0), 0u) << r.out;
}

TEST(Daily, BadDatesAndSeedsAreOneClearMessage) {
    GameRun game;
    for (const char* args :
         {"--daily 2027-02-30", "--daily tomorrow", "--daily-seed -4", "--daily-seed 1x"}) {
        const RunResult r = game.launch(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.find("curbside: --daily"), 0u) << args << ": " << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
}

}  // namespace
