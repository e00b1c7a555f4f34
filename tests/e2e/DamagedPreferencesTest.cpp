// A returning player whose preferences file took damage keeps every value whose line is intact.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/GameRun.h"

namespace {

std::string readText(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DamagedPreferences, AFlippedByteInTheFirstEntryLosesThatEntryOnlyAndTheDamagedCopyIsKept) {
    e2e::GameRun game;
    game.seed({{"GDPRPolicy", 1}, {"LevelLock1", 1}, {"LevelLock2", 1}, {"cash", 8150}, {"levelno", 3}});
    std::string text = readText(game.prefsPath());
    const auto firstEntry = text.find("\"GDPRPolicy\"");
    ASSERT_NE(firstEntry, std::string::npos) << text;
    // The match starts at the opening quote, so offset 2 is the D, which becomes E (0x44 to 0x45).
    // The line keeps its length and its shape as text.
    text[firstEntry + 2] ^= 0x01;
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before the game starts.
    std::ofstream(game.prefsPath(), std::ios::binary) << text;

    const auto r = game.play("wait 1\nquit\n");
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("cash"), 8150);
    EXPECT_EQ(r.intPref("levelno"), 3);
    EXPECT_EQ(r.intPref("LevelLock1"), 1);
    EXPECT_EQ(r.intPref("LevelLock2"), 1);
    // A key missing from the dump would read as 0 here, so -1 must have been printed by the game
    // itself.
    EXPECT_EQ(r.intPref("GDPRPolicy"), -1) << "the lost consent answer is asked for again";
    EXPECT_NE(
        r.err.find(game.prefsPath() +
                   ":2: damaged preferences file: checksum mismatch; using the 4 intact values and keeping "
                   "a copy as " +
                   game.prefsPath() + ".damaged"),
        std::string::npos)
        << r.summary();
    // Compared with the text after the flip: the copy must hold the damaged bytes, not a repaired
    // version.
    EXPECT_EQ(readText(game.prefsPath() + ".damaged"), text);
}

}  // namespace
