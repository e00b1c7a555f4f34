// The seeded random player (--soak): a session is the seed's and the preferences' alone, and its flags are
// checked like every other.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/GameRun.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;

// The line is searched from the end, so the last summary in the output counts. Without one the
// result is empty, and when no newline follows, substr runs to the end of the output.
std::string summaryLine(const RunResult& r) {
    const auto at = r.out.rfind("soak: seed ");
    return at == std::string::npos ? "" : r.out.substr(at, r.out.find('\n', at) - at);
}

TEST(Soak, theSameSeedOnTheSamePreferencesReplaysTheSameSessions) {
    GameRun first;
    GameRun second;
    for (const char* seed : {"3", "19", "4"}) {  // successive launches: each starts where the last ended
        const RunResult a = first.launch(std::string("--soak ") + seed + " --soak-minutes 2");
        const RunResult b = second.launch(std::string("--soak ") + seed + " --soak-minutes 2");
        ASSERT_EQ(a.status, 0) << a.summary();
        ASSERT_EQ(b.status, 0) << b.summary();
        // Two launches that both printed no summary would compare as equal, so the line has to be
        // there before the comparison means something.
        ASSERT_NE(summaryLine(a), "");
        EXPECT_EQ(summaryLine(a), summaryLine(b));
        EXPECT_EQ(a.prefs, b.prefs);
    }
}

TEST(Soak, playsTheMinutesItIsGivenAtMostAndSaysHowItEnded) {
    GameRun game;
    const RunResult r = game.launch("--soak 103 --soak-minutes 0.5");
    ASSERT_EQ(r.status, 0) << r.summary();
    const std::string line = summaryLine(r);
    EXPECT_NE(line.find(" frames, "), std::string::npos) << line;
    EXPECT_NE(line.find("ended by "), std::string::npos) << line;
    // The frame count is the number after the line's first comma; stol stops at the first
    // character that is not a digit.
    const long frames = std::stol(line.substr(line.find(", ") + 2));
    // Half a minute is 30 seconds, which at 60 frames a second gives at most 1800 frames. The
    // session may end sooner.
    EXPECT_LE(frames, 30 * 60);
}

double numberBefore(const std::string& line, const std::string& words) {
    const auto at = line.find(words);
    if (at == std::string::npos) {
        return -1.0;
    }
    const auto start = line.find_last_of(" (", at - 1) + 1;
    return std::stod(line.substr(start, at - start));
}

// Sessions used to quit within minutes and spend a sixth of their time in a level. Now each plays the
// minutes it is given, most of them in levels, and says how many levels it won.
TEST(Soak, eachSessionPlaysItsWholeLengthMostlyInLevels) {
    double total = 0.0;
    double inLevels = 0.0;
    double won = 0.0;
    for (const char* seed : {"2", "3", "4"}) {
        GameRun game;  // a first launch each time
        const RunResult r = game.launch(std::string("--soak ") + seed + " --soak-minutes 2");
        ASSERT_EQ(r.status, 0) << r.summary();
        const std::string line = summaryLine(r);
        EXPECT_EQ(numberBefore(line, " frames"), 2 * 60 * 60) << line;
        EXPECT_NE(line.find("ended by time"), std::string::npos) << line;
        ASSERT_GE(numberBefore(line, " levels won"), 0.0) << line;
        total += numberBefore(line, " simulated s");
        inLevels += numberBefore(line, " in a level");
        won += numberBefore(line, " levels won");
    }
    EXPECT_GT(inLevels, 0.4 * total) << inLevels << " of " << total << " s in levels";
    EXPECT_GE(won, 4.0);
}

TEST(Soak, malformedSoakFlagsAreRefusedWithOneLine) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--soak seven", "--soak needs a whole number seed"},
        {"--soak -1", "--soak needs a whole number seed"},
        {"--soak 1 --soak-minutes 0", "--soak-minutes needs a number of minutes"},
        {"--soak 1 --soak-minutes nan", "--soak-minutes needs a number of minutes"},
        {"--soak-minutes 3", "--soak-minutes needs --soak SEED"},
        {"--soak 1 --script /dev/null", "--soak plays headless and without a script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A new GameRun for each case keeps a preferences file from an earlier case out of the
        // last check, which wants a refused launch to leave none behind.
        GameRun game;
        const RunResult r = game.launch(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(game.prefsPath()));
    }
}

}  // namespace
