// Playing on a disk that fails the preferences store's writes (CURBSIDE_DISK_FAULTS): the game plays on,
// says so once, retries, and loses nothing that was already saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

// Sets the fault plan for the launches made while it lives.
class DiskFaults {
  public:
    // The game is a child process and inherits this environment, so the plan must be set before
    // play() is called.
    explicit DiskFaults(const char* plan) { ::setenv("CURBSIDE_DISK_FAULTS", plan, 1); }
    // Removes the variable instead of restoring an earlier value, so two of these objects should
    // not overlap.
    ~DiskFaults() { ::unsetenv("CURBSIDE_DISK_FAULTS"); }
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Wins level 1 from a fresh start and goes on, which leaves levelno at 2.
const std::string kFirstWin = Scripts::firstLaunch(true) + Scripts::toGarage(1) + Scripts::toLevel(1) +
                              Scripts::drive() + "tap Generic_UI_Controllers.NextLevel\n" +
                              Scripts::afterReload();

TEST(DiskFaults, aDiskThatFailsEveryWriteLeavesTheSavedFileAsItWasAndTheGamePlaysOn) {
    GameRun game;
    const RunResult saved = game.play(kFirstWin + "quit\n");
    ASSERT_EQ(saved.status, 0) << saved.summary();
    const std::string before = fileText(game.prefsPath());
    ASSERT_NE(before, "");

    // No plan may change the file, so each pass starts from the same save with levelno 2, and
    // winning level 2 brings it to 3.
    for (const char* plan : {"write=ENOSPC@1-", "sync=EIO@1-", "rename=EIO@1-", "create=EDQUOT@1-"}) {
        SCOPED_TRACE(plan);
        DiskFaults faults(plan);
        const RunResult r = game.play(Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toLevel(2) +
                                      Scripts::drive() + "quit\n");
        EXPECT_EQ(r.status, 0) << r.summary();
        EXPECT_NE(r.out.find(": win, "), std::string::npos) << "the level is played to its end";
        EXPECT_EQ(occurrences(r.err, "cannot save preferences"), 1) << r.err;
        // Compares the whole file, so even a partly written save would show.
        EXPECT_EQ(fileText(game.prefsPath()), before);
        // intPref reads what the game printed at exit, not the file, so it can give 3 while the
        // file still holds the earlier save.
        EXPECT_EQ(r.intPref("levelno"), 3) << "the values stay in memory";
    }
}

TEST(DiskFaults, savesFailingForAWhileAreRetriedUntilTheyGoThroughAndNothingIsLost) {
    GameRun game;
    // These ranges have an end, unlike the open ones above, so later attempts can succeed within
    // the same run.
    DiskFaults faults("write=ENOSPC@1-40,syncdir=EIO@1-3");
    const RunResult r = game.play(kFirstWin + "quit\n");
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(occurrences(r.err, "cannot save preferences"), 1) << r.err;
    EXPECT_NE(r.err.find("again after"), std::string::npos) << r.err;
    ::unsetenv("CURBSIDE_DISK_FAULTS");
    // The variable is cleared by hand because the faults object lives until the test ends, and
    // this launch must read the file without faults. The destructor's second unset does nothing.
    const RunResult reread = game.play("quit\n");
    ASSERT_EQ(reread.status, 0) << reread.summary();
    EXPECT_EQ(reread.prefs, r.prefs);
    EXPECT_EQ(reread.intPref("levelno"), 2);
    EXPECT_EQ(reread.err.find("damaged"), std::string::npos) << reread.err;
}

TEST(DiskFaults, aMalformedFaultPlanIsABadFlagNamingTheVariable) {
    GameRun game;
    // The rule lacks the @ range that the other plans carry, so the game must refuse to start and
    // quote the rule back.
    DiskFaults faults("write=ENOSPC");
    const RunResult r = game.play("quit\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("CURBSIDE_DISK_FAULTS: malformed disk fault rule 'write=ENOSPC'"), std::string::npos)
        << r.err;
}

}  // namespace
