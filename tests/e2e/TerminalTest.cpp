// What the game prints on the terminal: stdout the outcome lines, stderr only warnings and errors; the
// diagnostic lines go to --log FILE, and --verbose prints them on stderr as well.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/GameRun.h"
#include "engine/prefs/TemporaryFolder.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The log with the run's own folder written as RUN, so two runs' logs compare.
std::string withoutFolder(std::string log, const std::string& folder) {
    for (std::size_t at = log.find(folder); at != std::string::npos; at = log.find(folder, at)) {
        log.replace(at, folder.size(), "RUN");
    }
    return log;
}

struct Printed {
    int status = -1;
    std::string out;
    std::string err;
    std::string log;
};

class Terminal : public ::testing::Test {
  protected:
    // Runs the game as `environment curbside FLAGS --prefs P --log L` with stdout and stderr apart, each
    // run in a folder of its own (what the game keeps beside the preferences, its ghosts, stays apart).
    Printed run(const std::string& name, const std::string& environment, const std::string& flags) {
        std::filesystem::create_directory(folder_.path() + "/" + name);
        const std::string base = folder_.path() + "/" + name + "/" + name;
        const std::string command = environment + " " + e2e::GameRun::binary() + " " + flags + " --prefs '" +
                                    base + ".prefs' --log '" + base + ".log' >'" + base + ".out' 2>'" + base +
                                    ".err'";
        const int raw = std::system(command.c_str());
        const std::string runFolder = folder_.path() + "/" + name;
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(base + ".out"),
                withoutFolder(readAll(base + ".err"), runFolder),
                withoutFolder(readAll(base + ".log"), runFolder)};
    }

    curbside_test::TemporaryFolder folder_;
};

TEST_F(Terminal, TheDemoPrintsItsOutcomeAloneAndVerboseAddsExactlyTheLogOnStderr) {
    const Printed quiet = run("quiet", "", "--headless");
    const Printed verbose = run("verbose", "", "--headless --verbose");
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    ASSERT_EQ(verbose.status, 0) << verbose.err;

    EXPECT_EQ(quiet.out.rfind("level 1 (day): win, ", 0), 0u) << quiet.out;
    EXPECT_EQ(std::count(quiet.out.begin(), quiet.out.end(), '\n'), 1) << quiet.out;
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(quiet.log.find("\ncounter value : 1\n"), std::string::npos) << quiet.log;

    EXPECT_EQ(verbose.out, quiet.out);
    EXPECT_EQ(verbose.log, quiet.log);
    EXPECT_EQ(verbose.err, verbose.log);
}

TEST_F(Terminal, AWindowSessionPrintsNothingOnANormalStartAndEnd) {
#ifndef CURBSIDE_HAVE_SDL
    GTEST_SKIP() << "this build has no window backend";
#endif
    std::ofstream(folder_.path() + "/quit.script") << "wait 0.5\nquit\n";
    // The software GL driver keeps allocations until exit, so the leak check is off.
    const Printed window =
        run("window", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
            "--script '" + folder_.path() + "/quit.script'");
    ASSERT_EQ(window.status, 0) << window.err;
    EXPECT_EQ(window.out, "");
    EXPECT_EQ(window.err, "");
    EXPECT_NE(window.log.find("window: "), std::string::npos) << window.log;
}

}  // namespace
