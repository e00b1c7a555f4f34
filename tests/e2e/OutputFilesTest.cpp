// The files a session writes of its own (the log, the ad SDK journal, a screenshot): a path that must not be
// written is refused in one line with exit status 2 before anything is written, without waiting on a named
// pipe, and the journal is written whole at exit, never truncated at start.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::RunResult;

// Reads bytes as they are, so a comparison is exact. A file that cannot be opened gives an empty
// text, so comparing with saved content that is not empty also fails when the file has gone.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each search starts one character after the last match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// One command line the game must refuse. The flag is a function because its path lies in a folder
// that is known only once the case's GameRun exists.
struct RefusedPath {
    const char* what;
    // Prepares the folder; returns the flag and its path.
    std::function<std::string(GameRun&)> flag;
    const char* message;  // "{folder}" stands for the run's folder
};

// Each case runs in a GameRun of its own, so two cases can both create "pipe" and the order of the
// rows does not matter.
const RefusedPath kRefused[] = {
    {"a journal that is the preferences file",
     [](GameRun& game) { return "--ads-journal '" + game.prefsPath() + "'"; },
     "curbside: cannot write the ads journal {folder}/prefs.txt: is the preferences file"},
    {"a journal that links to the preferences file",
     [](GameRun& game) {
         // The link has a path of its own, so comparing path texts would not show that it leads to
         // the preferences; the message still names the link, not its target.
         fs::create_symlink(game.prefsPath(), game.folder() + "/journal.txt");
         return "--ads-journal '" + game.folder() + "/journal.txt'";
     },
     "curbside: cannot write the ads journal {folder}/journal.txt: is the preferences file"},
    {"a journal that is a folder", [](GameRun& game) { return "--ads-journal '" + game.folder() + "'"; },
     "curbside: cannot write the ads journal {folder}: is a directory, not a file that can be written"},
    {"a journal that is a named pipe",
     [](GameRun& game) {
         // Opening a pipe for writing normally blocks until someone reads it, and nobody does
         // here, so a game that opened it before checking would hang. This is an EXPECT because an
         // ASSERT cannot be used in a lambda that returns a value.
         EXPECT_EQ(::mkfifo((game.folder() + "/pipe").c_str(), 0600), 0);
         return "--ads-journal '" + game.folder() + "/pipe'";
     },
     "curbside: cannot write the ads journal {folder}/pipe: is a named pipe, not a file that can be written"},
    {"a journal that is a device", [](GameRun&) { return std::string("--ads-journal /dev/null"); },
     "curbside: cannot write the ads journal /dev/null: is a device, not a file that can be written"},
    {"a journal in a folder that does not exist",
     [](GameRun& game) { return "--ads-journal '" + game.folder() + "/no/such/j.txt'"; },
     "curbside: cannot write the ads journal {folder}/no/such/j.txt: the folder {folder}/no/such cannot be "
     "used "
     "(No such file or directory)"},
    {"a log that is the preferences file", [](GameRun& game) { return "--log '" + game.prefsPath() + "'"; },
     "curbside: cannot write the log file {folder}/prefs.txt: is the preferences file"},
    {"a log that is a folder", [](GameRun& game) { return "--log '" + game.folder() + "'"; },
     "curbside: cannot write the log file {folder}: is a directory, not a file that can be written"},
    {"a log that is a named pipe",
     [](GameRun& game) {
         EXPECT_EQ(::mkfifo((game.folder() + "/pipe").c_str(), 0600), 0);
         return "--log '" + game.folder() + "/pipe'";
     },
     "curbside: cannot write the log file {folder}/pipe: is a named pipe, not a file that can be written"},
    {"a log that is a device", [](GameRun&) { return std::string("--log /dev/zero"); },
     "curbside: cannot write the log file /dev/zero: is a device, not a file that can be written"},
    {"a screenshot with --headless",
     [](GameRun& game) { return "--screenshot '" + game.folder() + "/s.png'"; },
     "curbside: --screenshot is for window mode and does nothing with --headless; drop one of them"},
    {"a window size with --headless", [](GameRun&) { return std::string("--window 640x360"); },
     "curbside: --window is for window mode and does nothing with --headless; drop one of them"},
};

// Seeds a store, runs the game with the refused flag, then compares the exit status, the whole of
// stderr and the store's bytes.
TEST(OutputFiles, APathThatMustNotBeWrittenIsOneLineAndExitTwoBeforeAnythingIsWritten) {
    for (const RefusedPath& c : kRefused) {
        SCOPED_TRACE(c.what);
        GameRun game;
        game.seed({{"cash", 1234}, {"GDPRPolicy", 1}});
        // Taken after seeding and before the game starts, so that any write by the refused session
        // shows as a difference.
        const std::string saved = contentOf(game.prefsPath());
        // The flag function runs here, after the seeding, so the preferences file is in place
        // before a case links to it.
        const RunResult r = game.play("wait 1\nquit\n", c.flag(game));
        EXPECT_EQ(r.status, 2) << r.summary();
        std::string expected = c.message;
        // A message may name the folder more than once, as the one for "/no/such/j.txt" does, so
        // this repeats until no placeholder is left; 8 is the length of "{folder}".
        for (auto at = expected.find("{folder}"); at != std::string::npos; at = expected.find("{folder}")) {
            expected.replace(at, 8, game.folder());
        }
        // The whole of stderr is compared, so a second line of any kind fails the case.
        EXPECT_EQ(r.err, expected + "\n");
        EXPECT_EQ(contentOf(game.prefsPath()), saved) << "nothing saved is lost";
    }
}

// Two sessions share one folder and one journal path: the first stops on its missing data folder,
// the second runs to its end.
TEST(OutputFiles, TheJournalIsLeftAsItWasWhenTheSessionStopsBeforeItsAdNetworksAndWrittenWholeAtExit) {
    GameRun game;
    const std::string journal = game.folder() + "/journal.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // game starts.
    std::ofstream(journal) << "an earlier session's journal\n";
    const RunResult broken =
        game.play("wait 1\nquit\n", "--ads-journal '" + journal + "' --data /nonexistent");
    EXPECT_EQ(broken.status, 2) << broken.summary();
    // Opening the journal for writing at start would already have emptied it here.
    EXPECT_EQ(contentOf(journal), "an earlier session's journal\n");

    const RunResult played =
        game.play(e2e::Scripts::firstLaunch(true) + "quit\n", "--ads-journal '" + journal + "'");
    ASSERT_EQ(played.status, 0) << played.summary();
    EXPECT_NE(contentOf(journal).find("AppLovin.setHasUserConsent(consent=true)"), std::string::npos)
        << contentOf(journal);
    // The dot at the end of the prefix leaves out the journal itself and catches files named after
    // it with a further suffix.
    for (const auto& entry : fs::directory_iterator(game.folder())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("journal.txt."))
            << entry.path() << " left behind";
    }
}

TEST(OutputFiles, ALogThatCannotBeOpenedIsSaidOnce) {
    GameRun game;
    fs::create_directory(game.folder() + "/locked");
    std::ofstream(game.folder() + "/locked/log.txt") << "";
    ::chmod((game.folder() + "/locked/log.txt").c_str(), 0400);
    // Root may write a file whatever its mode, so the log would open and there would be no refusal
    // to check.
    if (::access((game.folder() + "/locked/log.txt").c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running as a user who can write any file";
    }
    const RunResult r = game.play("quit\n", "--log '" + game.folder() + "/locked/log.txt'");
    EXPECT_EQ(r.status, 2);
    // Counts the file's name, not a full message, so the wording may change, but the path must
    // appear exactly once; silence fails as well.
    EXPECT_EQ(occurrences(r.err, "log.txt"), 1) << r.err;
}

TEST(OutputFiles, AScreenshotInAFolderThatDoesNotExistIsRefusedAtStart) {
    GameRun game;
    const RunResult r = game.playInWindow("wait 1\nquit\n", game.folder() + "/no/such/shot.png");
    // Status 1 is taken as a build without a window and skips the test; a refused path must give
    // 2.
    if (r.status == 1) {
        GTEST_SKIP() << "no window in this build: " << r.summary();
    }
    EXPECT_EQ(r.status, 2) << r.summary();
    // Only the start of the message is compared, up to the words before the folder's name and the
    // reason.
    EXPECT_NE(r.err.find("curbside: cannot write the screenshot " + game.folder() +
                         "/no/such/shot.png: the folder"),
              std::string::npos)
        << r.summary();
}

}  // namespace
