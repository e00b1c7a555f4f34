// The player's own saved game: what the demo, a second game process and a linked preferences file do to it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

// A file that can't be opened reads as an empty string, just as an empty file does; no error is
// raised.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A returning player: consent answered, night mode, three levels won.
const std::map<std::string, int> kReturningPlayer = {{"GDPRPolicy", 1}, {"mode", 2},       {"levelno", 4},
                                                     {"cash", 12345},   {"LevelLock2", 1}, {"LevelLock3", 1}};

TEST(PlayerStore, TheDemoPassesOnEveryRunAndLeavesThePlayersSavedGameAsItWas) {
    GameRun game;
    GameRun::seedFile(game.playerPrefsPath(), kReturningPlayer);
    const std::string saved = contentOf(game.playerPrefsPath());
    // Without saved text, a file missing both before and after the runs would compare equal below.
    ASSERT_FALSE(saved.empty());
    for (int run = 1; run <= 3; ++run) {
        const RunResult r = game.launchAsPlayer("");
        // Asked before the status, so a build without the command is skipped, not failed; the skip
        // returns from the whole test, not just from this run.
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

// What a game process that owns the file holds, taken here as that process would.
class HeldLock {
  public:
    // O_CREAT lets the lock be taken where no lock file exists yet. An flock lives as long as some
    // descriptor of the same open does, so O_CLOEXEC stops a program started meanwhile from
    // carrying it on.
    explicit HeldLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
        // LOCK_NB makes a lock held elsewhere fail at once instead of hanging the test; held_ then
        // stays false.
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time, and the first close would already drop
    // the lock.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return held_; }

  private:
    int fd_;
    bool held_ = false;
};

TEST(PlayerStore, ASecondGameProcessOnTheSameFileSaysSoPlaysInMemoryAndLeavesTheFileAsItWas) {
    GameRun game;
    game.seed(kReturningPlayer);
    const std::string saved = contentOf(game.prefsPath());
    RunResult second;
    {
        const HeldLock first(game.prefsPath() + ".lock");
        ASSERT_TRUE(first.held());
        // The lock is held for this whole run and let go at the closing brace, before the later
        // launch that must own the file.
        second = game.play(Scripts::toMenu() + Scripts::toGarage(1) + "quit\n");
    }
    ASSERT_EQ(second.status, 0) << second.summary();
    // The seed holds mode 2 and the script picks 1: memory has to show 1 while the file keeps 2.
    EXPECT_EQ(second.intPref("mode"), 1) << "the second process plays on, in memory";
    EXPECT_EQ(second.intPref("cash"), 12345) << "on the values saved before it started";
    EXPECT_EQ(contentOf(game.prefsPath()), saved);
    const std::string warning =
        "is in use by another game process: this one plays on values kept in memory only";
    EXPECT_NE(second.err.find(warning), std::string::npos) << second.summary();

    // Once the first process is gone, the next launch owns the file and saves.
    const RunResult alone = game.play(Scripts::toMenu() + Scripts::toGarage(1) + "quit\n");
    ASSERT_EQ(alone.status, 0) << alone.summary();
    EXPECT_EQ(alone.err.find(warning), std::string::npos);
    // The same taps now store mode 1 over the seeded 2, so the bytes must differ.
    EXPECT_NE(contentOf(game.prefsPath()), saved);
}

TEST(PlayerStore, APreferencesPathThatIsALinkIsSavedThroughTheLink) {
    GameRun game;
    const std::string real = game.folder() + "/kept/real-prefs.txt";
    std::filesystem::create_directory(game.folder() + "/kept");
    GameRun::seedFile(real, kReturningPlayer);
    const std::string link = game.folder() + "/linked.txt";
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // The seed already holds mode 2, so 1 comes first: each pass then has to change the stored
    // value, and neither is met by the seed alone.
    for (const int mode : {1, 2}) {
        const RunResult r =
            game.play(Scripts::toMenu() + Scripts::toGarage(mode) + "quit\n", "--prefs '" + link + "'");
        ASSERT_EQ(r.status, 0) << r.summary();
        // A save that renamed a new file over the path would leave a plain file here in place of
        // the link.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_NE(contentOf(real).find("int \"mode\" " + std::to_string(mode)), std::string::npos)
            << contentOf(real);
    }
}

}  // namespace
