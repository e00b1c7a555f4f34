// Outside text in the game's messages (script words, object names, flags, folder paths): escaped, so that it
// forges no line and never acts on the terminal, and cut to a bounded length.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "e2e/GameRun.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;

// One row of the table: run() launches the game with the hostile text in place, and the result
// must have this exit status and hold the shown text in its escaped form.
struct Hostile {
    const char* what;
    std::function<RunResult(GameRun&)> run;
    int status;
    std::string shown;  // what stderr must hold
};

// No control byte reaches the terminal but the line ends, and no line is forged.
void expectPlainLines(const std::string& err) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and fail
    // the comparison with 0x20.
    for (char c : err) {
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "control byte " << int(c);
    }
    // The search includes a real line break, so the escaped form, a backslash and the letter n
    // before "error: forged", does not match.
    EXPECT_EQ(err.find("\nerror: forged"), std::string::npos) << err;
}

// 1 << 19 is 524288, the byte count that the case below expects in the cut message.
const std::string kLong(1 << 19, 'x');

// In the scripts "\x1b" is a single control byte, while "\\x1b" in the expected text is four
// printable characters. The statuses differ by stage: 2 where the script, an option or the data
// folder is refused, 3 where a running script finds no such object, and 0 where the game plays on.
const Hostile kCases[] = {
    {"an unknown script command with an escape sequence",
     [](GameRun& game) { return game.play("\x1b[2Jboom\nquit\n"); }, 2, "unknown command '\\x1b[2Jboom'"},
    {"a script word that forges a line",
     [](GameRun& game) { return game.play("wait 1\rerror: forged\nquit\n"); }, 2, "got '1\\rerror: forged'"},
    {"a tap target of half a megabyte", [](GameRun& game) { return game.play("tap " + kLong + "\nquit\n"); },
     2, "... (524288 bytes)"},
    {"an object name that is not there",
     [](GameRun& game) { return game.play("tap-object a\x1b]0;b\nquit\n"); }, 3,
     "no object named a\\x1b]0;b"},
    {"an unknown flag", [](GameRun& game) { return game.launch("'--bogus\nerror: forged'"); }, 2,
     "unknown option '--bogus\\nerror: forged'"},
    {"a data folder with a line break in its name",
     [](GameRun& game) {
         // The folder exists but is empty, so the game gets as far as the first scene file and
         // names its full path in the error.
         std::filesystem::create_directory(game.folder() + "/da\nta");
         return game.play("quit\n", "--data '" + game.folder() + "/da\nta'");
     },
     2, "/da\\nta/scenes/startup.json: cannot open file"},
    {"an ad network's failure text from the ads configuration",
     [](GameRun& game) {
         game.seed({{"GDPRPolicy", 1}});
         const std::string config = game.folder() + "/ads.json";
         std::ofstream(config) << R"({"AdsManager": {"debugLogEnable": true}, "sandbox": {"networks": {)"
                               << R"("AdMob": {"rewarded": {"fillRate": 0, "loadLatency": 0.1,)"
                               << R"( "failure": "\u001b[2J\nerror: forged"}}}}})";
         // The wait of 5 is far longer than the loadLatency of 0.1, so the failure is logged
         // before the script quits.
         return game.play("wait 5\nquit\n", "--ads-config '" + config + "'");
     },
     0, "with message: \\x1b[2J\\nerror: forged"},
};

TEST(HostileText, OutsideTextInAMessageIsEscapedAndCut) {
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps seeded preferences and created files from reaching
        // the next one.
        GameRun game;
        const RunResult r = c.run(game);
        EXPECT_EQ(r.status, c.status) << r.summary();
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err.substr(0, 2000);
        // This bound is what the half-megabyte case is for: a message that repeated the word in
        // full would exceed it more than a hundredfold.
        EXPECT_LT(r.err.size(), 4096u);
        expectPlainLines(r.err);
    }
}

}  // namespace
