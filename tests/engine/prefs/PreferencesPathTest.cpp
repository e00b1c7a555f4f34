/*
 * Checks how the path of the preferences file is derived from XDG_DATA_HOME and HOME. The table
 * test passes both values straight to preferencesPathFor, while the second test sets the real
 * environment variable and goes through defaultPreferencesPath.
 */
#include "engine/prefs/PreferencesPath.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace curbside_test {
namespace {

struct PathCase {
    const char* xdgDataHome;
    const char* home;
    std::optional<std::string> expected;
};

TEST(PreferencesPath, followsThePerUserDataFolderConvention) {
    const std::string tail = "/Curbside/Curbside/preferences.txt";
    // An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME, a trailing slash
    // is not doubled, and with neither value usable there is no path at all.
    const std::vector<PathCase> cases{
        {"/data", "/home/ann", "/data" + tail},
        {"/data/", "/home/ann", "/data" + tail},
        {nullptr, "/home/ann", "/home/ann/.local/share" + tail},
        {"", "/home/ann", "/home/ann/.local/share" + tail},
        {"relative/data", "/home/ann", "/home/ann/.local/share" + tail},
        {nullptr, "/home/ann/", "/home/ann/.local/share" + tail},
        {nullptr, "/", "/.local/share" + tail},
        {"/", nullptr, tail},
        {"/data", nullptr, "/data" + tail},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
                                        << " HOME=" << (c.home ? c.home : "(unset)"));
        EXPECT_EQ(engine::preferencesPathFor(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(PreferencesPath, defaultPathReadsTheEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv; nullopt records
    // that the variable was unset.
    std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_DATA_HOME", "/srv/player-data", 1);
    // A failed EXPECT does not leave the test, so the environment is still restored below.
    EXPECT_EQ(engine::defaultPreferencesPath(), "/srv/player-data/Curbside/Curbside/preferences.txt");
    restore ? ::setenv("XDG_DATA_HOME", restore->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace curbside_test
