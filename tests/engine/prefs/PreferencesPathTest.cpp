/*
 * Checks how the preferences file's path is worked out, in three layers. A pure function gets the
 * two environment values as arguments, so a table can cover each mix without touching the process.
 * The default path is then read through the real environment, which the test changes and puts
 * back. Link following runs against real symbolic links, made in a temporary folder that goes with
 * its object.
 */
#include "engine/prefs/PreferencesPath.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "TemporaryFolder.h"

namespace curbside_test {
namespace {

struct PathCase {
    // Null stands for an unset variable and "" for one that is set but empty; the table expects
    // the same result for both.
    const char* xdgDataHome;
    const char* home;
    // Holds nullopt when neither variable gives a usable folder.
    std::optional<std::string> expected;
};

TEST(PreferencesPath, followsThePerUserDataFolderConvention) {
    // A trailing slash must not double: "/data/" gives the same path as "/data", and "/" as the
    // data folder gives the tail alone. A relative data folder is passed over in favour of HOME.
    const std::string tail = "/Curbside/Curbside/preferences.txt";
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
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    std::optional<std::string> restore = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_DATA_HOME", "/srv/player-data", 1);
    EXPECT_EQ(engine::defaultPreferencesPath(), "/srv/player-data/Curbside/Curbside/preferences.txt");
    // EXPECT_EQ does not leave the test on failure, so the variable is put back either way.
    restore ? ::setenv("XDG_DATA_HOME", restore->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name -> what it points to
    std::string expected;                                    // relative to the folder
};

TEST(PreferencesPath, followLinksGivesTheFileBehindTheLastPartsLinks) {
    const std::vector<LinkCase> cases{
        {"plain file", {}, "prefs.txt"},
        {"relative link", {{"prefs.txt", "real.txt"}}, "real.txt"},
        {"link into a folder", {{"prefs.txt", "sub/real.txt"}}, "sub/real.txt"},
        {"chain of links", {{"prefs.txt", "a.txt"}, {"a.txt", "b.txt"}}, "b.txt"},
        {"dangling link", {{"prefs.txt", "missing.txt"}}, "missing.txt"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        // Only the folder is made. The target files never exist, so followLinks has to return
        // names with no file behind them.
        std::filesystem::create_directory(folder.path() + "/sub");
        for (const auto& [link, target] : c.links) {
            ASSERT_EQ(::symlink(target.c_str(), (folder.path() + "/" + link).c_str()), 0);
        }
        EXPECT_EQ(engine::followLinks(folder.path() + "/prefs.txt"), folder.path() + "/" + c.expected);
    }
    TemporaryFolder folder;
    ASSERT_EQ(::symlink("/absolute/target.txt", (folder.path() + "/prefs.txt").c_str()), 0);
    // An absolute target replaces the link's folder instead of being joined to it.
    EXPECT_EQ(engine::followLinks(folder.path() + "/prefs.txt"), "/absolute/target.txt");
}

TEST(PreferencesPath, aLoopOfLinksEndsAndStaysALink) {
    TemporaryFolder folder;
    ASSERT_EQ(::symlink("b.txt", (folder.path() + "/a.txt").c_str()), 0);
    ASSERT_EQ(::symlink("a.txt", (folder.path() + "/b.txt").c_str()), 0);
    const std::string end = engine::followLinks(folder.path() + "/a.txt");
    // Which of the two names comes out depends on how many steps are taken before giving up, so
    // both are accepted.
    EXPECT_TRUE(end == folder.path() + "/a.txt" || end == folder.path() + "/b.txt") << end;
}

}  // namespace
}  // namespace curbside_test
