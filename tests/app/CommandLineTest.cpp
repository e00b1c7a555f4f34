/*
 * Tests the command line at two depths. The Options and Script tests call the parsers directly and
 * check values and messages; the CommandLine tests start the built executable through a shell and
 * check its exit status and output. Tests that go beyond a single flag give the game a preferences
 * file in a fresh folder from tempDir(), so they do not start from state that another run saved.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Options.h"
#include "app/Script.h"

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

// Runs the real executable with `args`; stdout is captured, stderr appended after a marker.
RunResult runGame(const std::string& args) {
    // Both streams come through the one pipe, so `out` holds the error messages as well as normal
    // output, in the order they arrive. `args` is read by the shell, so a path with spaces in it
    // would need quotes.
    const std::string cmd = std::string(CURBSIDE_BINARY_DIR) + "/app/curbside " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    // fgets hands over at most 4095 characters at a time, so a longer line arrives in pieces and
    // is joined here.
    while (pipe && std::fgets(buf.data(), buf.size(), pipe)) {
        r.out += buf.data();
    }
    // pclose waits for the process and returns a wait status, from which WEXITSTATUS takes the
    // exit code. A pipe that did not open or a process that did not exit normally gives -1, which
    // no test here expects.
    const int raw = pipe ? pclose(pipe) : -1;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Named after the running test, so two tests do not share a folder. The same name can come up
// again in a later run, so what is left there is removed first. Call it only inside a test, as
// current_test_info() is null elsewhere.
std::filesystem::path tempDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("curbside-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(Options, ValueFlagsTakeTheNextArgumentOrAnEqualsValue) {
    // The list starts at the first flag, without the program name that main gets in front.
    const char* argv[] = {"--headless", "--prefs", "/tmp/p.txt", "--script=/tmp/s.txt", "--dump-prefs"};
    auto parsed = app::parseOptions(5, argv);
    ASSERT_TRUE(std::holds_alternative<app::Options>(parsed));
    const auto& o = std::get<app::Options>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.dumpPrefs);
    EXPECT_EQ(o.prefsPath, "/tmp/p.txt");
    EXPECT_EQ(o.scriptFile, "/tmp/s.txt");
}

TEST(Options, BadFlagsAreOneClearMessage) {
    struct Case {
        std::vector<const char*> argv;
        const char* message;
    };
    const Case cases[] = {
        {{"--fly"}, "curbside: unknown option '--fly' (see --help)"},
        {{"--prefs"}, "curbside: --prefs needs a value"},
        {{"--headless=yes"}, "curbside: --headless takes no value"},
        {{"--log="}, "curbside: --log needs a non-empty value"},
    };
    for (const auto& c : cases) {
        auto parsed = app::parseOptions(static_cast<int>(c.argv.size()), c.argv.data());
        ASSERT_TRUE(std::holds_alternative<app::OptionsError>(parsed)) << c.message;
        EXPECT_EQ(std::get<app::OptionsError>(parsed).message, c.message);
    }
}

TEST(Script, ParsesEveryCommandAndSkipsComments) {
    const auto cmds = app::parseScript(
        "# start\nwait 1.5\ntap Menu_UI_Controllers.SelectLevel(3)  # level 3\ntap AdsManager.Agree\n"
        "tap-object PlayButton\nkey back\nhold throttle 2\nautopilot\nclose-ad\n\nquit\nautopilot "
        "novice\nautopilot beginner\n",
        "s.txt");
    // Thirteen lines give eleven commands: the comment line at the start and the empty line give
    // none.
    ASSERT_EQ(cmds.size(), 11u);
    EXPECT_EQ(cmds[0].kind, app::ScriptCommand::Kind::Wait);
    EXPECT_FLOAT_EQ(cmds[0].seconds, 1.5f);
    EXPECT_EQ(cmds[1].target, "Menu_UI_Controllers.SelectLevel");
    EXPECT_TRUE(cmds[1].hasArg);
    EXPECT_EQ(cmds[1].arg, "3");
    EXPECT_EQ(cmds[1].line, 3);
    EXPECT_FALSE(cmds[2].hasArg);
    EXPECT_EQ(cmds[3].target, "PlayButton");
    EXPECT_EQ(cmds[5].target, "throttle");
    EXPECT_FLOAT_EQ(cmds[5].seconds, 2.0f);
    EXPECT_EQ(cmds[6].kind, app::ScriptCommand::Kind::Autopilot);
    EXPECT_EQ(cmds[6].target, "");
    EXPECT_EQ(cmds[8].kind, app::ScriptCommand::Kind::Quit);
    EXPECT_EQ(cmds[9].kind, app::ScriptCommand::Kind::Autopilot);
    EXPECT_EQ(cmds[9].target, "novice");
    EXPECT_EQ(cmds[10].target, "beginner");
}

TEST(Script, SyntaxErrorsNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "s.txt:1: expected a number of seconds"},
        {"wait -1\n", "s.txt:1: expected a number of seconds"},
        {"wait 1\nfly away\n", "s.txt:2: unknown command 'fly'"},
        {"tap Menu\n", "s.txt:1: expected Component.Operation"},
        {"tap A.B(3\n", "s.txt:1: missing ')'"},
        {"hold gas 2\n", "s.txt:1: expected 'hold throttle|brake|left|right|handbrake SECONDS'"},
        {"key home\n", "s.txt:1: only 'key back' is known"},
        {"quit now\n", "s.txt:1: 'quit' takes no argument"},
        {"autopilot fast\n", "s.txt:1: expected 'autopilot', 'autopilot novice' or 'autopilot beginner'"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            app::parseScript(text, "s.txt");
            // Reached only if parseScript did not throw, which would otherwise let a bad script
            // pass unnoticed.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const app::ScriptError& e) {
            // rfind with position 0 can match only at the start, so this is a starts-with test and
            // the message may go on after the expected part.
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
}

TEST(CommandLine, UnknownFlagExitsTwoWithOneLine) {
    const auto r = runGame("--bogus");
    EXPECT_EQ(r.status, 2);
    // Compared whole, so any further line on either stream would fail the test.
    EXPECT_EQ(r.out, "curbside: unknown option '--bogus' (see --help)\n");
}

TEST(CommandLine, HelpListsTheFlags) {
    const auto r = runGame("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* flag : {"--headless", "--prefs", "--data", "--ads-config", "--log", "--script",
                             "--dump-prefs", "--screenshot", "--verbose"}) {
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLine, ScriptSyntaxErrorExitsTwoNamingFileAndLine) {
    const auto dir = tempDir();
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the game reads it.
    std::ofstream(dir / "bad.script") << "wait 1\njump\n";
    const auto r = runGame("--headless --prefs " + (dir / "p.txt").string() + " --script " +
                           (dir / "bad.script").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find((dir / "bad.script").string() + ":2: unknown command 'jump'"), std::string::npos)
        << r.out;
}

TEST(CommandLine, MissingDataFileExitsTwoNamingIt) {
    const auto dir = tempDir();
    // The folder "nodata" is never created, so the scene file named in the message cannot be
    // there.
    const auto r =
        runGame("--headless --prefs " + (dir / "p.txt").string() + " --data " + (dir / "nodata").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("scenes/startup.json: cannot open file"), std::string::npos) << r.out;
}

}  // namespace

namespace {

TEST(CommandLine, TheHeadlessDemoPlaysLevelOneAndSaysWhatHappened) {
    const auto dir = tempDir();
    // stderr is dropped here, unlike in runGame, so `out` holds stdout alone and the result can be
    // matched from its first character. No script is given: the game plays by itself.
    const std::string cmd = std::string(CURBSIDE_BINARY_DIR) + "/app/curbside --headless --prefs " +
                            (dir / "p.txt").string() + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    while (pipe && std::fgets(buf.data(), buf.size(), pipe)) {
        out += buf.data();
    }
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
    EXPECT_EQ(out.rfind("level 1 (day): win, ", 0), 0u) << out;
}

}  // namespace
