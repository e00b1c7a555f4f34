/*
 * Checks where the game looks for its data, given the path of an executable, using small throwaway
 * folder trees.
 */
#include "app/DataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Clears what an earlier run left and creates only an empty bin folder: the executable itself
// never exists, so the search works from its path alone.
fs::path freshPrefix(const char* name) {
    auto dir = fs::temp_directory_path() / ("curbside-datadir-" + std::string(name));
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
    return dir;
}

TEST(DataDirectory, AnInstalledGameFindsItsDataBesideItsPrefix) {
    const auto prefix = freshPrefix("installed");
    fs::create_directories(prefix / "share/curbside/scenes");
    // From bin/curbside the search goes up to the prefix and down into share/curbside, accepted
    // because it has a scenes folder.
    EXPECT_EQ(fs::path(app::DataDirectory::find(prefix / "bin/curbside")), prefix / "share/curbside");
    fs::remove_all(prefix);
}

TEST(DataDirectory, ABuildTreeBinaryFallsBackToTheSourceTreeData) {
    const auto prefix = freshPrefix("build-tree");
    // A share/curbside without scenes is not a data folder.
    fs::create_directories(prefix / "share/curbside");
    EXPECT_EQ(app::DataDirectory::find(prefix / "bin/curbside"), CURBSIDE_SOURCE_DIR "/data");
    fs::remove_all(prefix);
}

TEST(DataDirectory, TheRunningExecutableIsKnown) {
    // Holds only while these tests are built into an executable of this name.
    EXPECT_EQ(app::DataDirectory::runningExecutable().filename(), "test_app");
}

}  // namespace
