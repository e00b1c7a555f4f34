// Every input that ever made a fuzz target fail (fuzz/regressions/TARGET/), and the seed corpora, replayed
// through the targets' own entry points in the ordinary build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* folder;
    fuzz::Problem (*entry)(std::string_view);
};

constexpr Target kTargets[] = {
    {"scene_file", fuzz::sceneFile},   {"preferences_file", fuzz::preferencesFile},
    {"ads_config", fuzz::adsConfig},   {"script_file", fuzz::scriptFile},
    {"script_play", fuzz::scriptPlay},
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replays every file below fuzz/KIND/TARGET; returns how many ran.
int replay(const char* kind) {
    int ran = 0;
    for (const Target& target : kTargets) {
        const fs::path folder = fs::path(CURBSIDE_SOURCE_DIR) / "fuzz" / kind / target.folder;
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) {
                continue;
            }
            SCOPED_TRACE(entry.path().string());
            const fuzz::Problem problem = target.entry(readFile(entry.path()));
            EXPECT_FALSE(problem.has_value()) << *problem;
            ++ran;
        }
    }
    return ran;
}

TEST(FuzzRegressions, everyInputThatOnceFailedIsHandled) {
    replay("regressions");
}

TEST(FuzzRegressions, everySeedIsHandled) {
    EXPECT_GT(replay("corpus"), 0);
}

}  // namespace
