// Every level can be won: the autopilot plays each of the 15 levels in the day and the night mode, on a
// player's store with every level unlocked and every vehicle owned. Two drivers: the expert must win
// within the level's par (the third star), the novice (half the speed, a slow reaction, a stop before the
// bay) within the countdown with at least 3 s to spare. The run prints the table of level, mode, driver,
// vehicle, time left and reward, and the times rounded up that the level tool's tables take.
//
// The first garage vehicle is checked on every run. The sweep over all six vehicles with both drivers,
// which the countdowns are set from (the novice's slowest vehicle), is a disabled test run by hand:
//   CURBSIDE_VALIDATION_THREADS=4 test_e2e --gtest_also_run_disabled_tests --gtest_filter='*.DISABLED_*'
// With CURBSIDE_VALIDATION_MEASURE=1 the game runs on a copy of its data with every countdown at 9:59: each
// drive runs to its end, whatever today's countdown, and only the win is checked. Its printout gives the
// level tool's tables (tools/scenegen/level_scene.py).
// The autopilot's drive is chaotic in the small (a change anywhere in physics or planning moves every run a
// little, and now and then one run hesitates for many seconds), so only the first vehicle gates CI.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "e2e/ShippedScene.h"
#include "engine/prefs/TemporaryFolder.h"
#include "game/level/Timer.h"
#include "vehicle/VehicleTuning.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

constexpr int kLevels = 15;
constexpr const char* kModeNames[] = {"", "day", "night"};
constexpr float kNoviceSpareSeconds = 3.0f;

enum class Driver { Expert, Novice };

const char* nameOf(Driver d) {
    return d == Driver::Novice ? "novice" : "expert";
}

struct LevelRun {
    int level = 0;
    int mode = 0;
    int vehicle = 0;
    Driver driver = Driver::Expert;
    int limitSeconds = 0;
    int parSeconds = 0;
    RunResult result;

    bool won() const { return result.status == 0 && result.intPref("levelno") == level + 1; }
    int reward() const { return result.intPref("cash") - 2500; }
    // The reward is (seconds left + checkpoint points) x 4, truncated; the points are sums of 100, 200 and
    // 500. The outcome line says the whole seconds left ("MM:SS left"): what is over them, to the nearest
    // hundred, is the points, and the reward less the points is the time left to a quarter of a second.
    int checkpointPoints() const {
        const float overWholeSeconds = reward() / 4.0f - static_cast<float>(wholeSecondsLeft());
        return static_cast<int>(std::lround(overWholeSeconds / 100.0f)) * 100;
    }
    float secondsLeft() const { return reward() / 4.0f - static_cast<float>(checkpointPoints()); }
    float secondsTaken() const { return static_cast<float>(limitSeconds) - secondsLeft(); }
    // The game's line about the drive's outcome ("level 3 (day): win, 00:12 left, ...").
    std::string outcome() const {
        const auto at = result.out.find("level ");
        return at == std::string::npos ? "no outcome" : result.out.substr(at, result.out.find('\n', at) - at);
    }

  private:
    int wholeSecondsLeft() const {
        const auto at = result.out.find(" left, reward ");
        if (at == std::string::npos || at < 5) {
            return 0;
        }
        return std::stoi(result.out.substr(at - 5, 2)) * 60 + std::stoi(result.out.substr(at - 2, 2));
    }
};

bool measuring() {
    const char* env = std::getenv("CURBSIDE_VALIDATION_MEASURE");
    return env && std::string(env) == "1";
}

// The shipped data with every countdown at 9:59, for measuring.
class LongCountdownData {
  public:
    static constexpr int kSeconds = 9 * 60 + 59;

    LongCountdownData() {
        namespace fs = std::filesystem;
        fs::copy(e2e::ShippedScene::dataDir(), dir(), fs::copy_options::recursive);
        const fs::path level = fs::path(dir()) / "scenes" / "level.json";
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(level));
        lengthen(doc);
        std::ofstream(level) << doc.dump();
    }
    std::string dir() const { return folder_.path() + "/data"; }

  private:
    static void lengthen(nlohmann::json& j) {
        if (j.is_object() && j.value("type", "") == "Timer") {
            j["levelsMin"] = std::vector<int>(kLevels, kSeconds / 60);
            j["levelsSec"] = std::vector<int>(kLevels, kSeconds % 60);
        }
        if (j.is_structured()) {
            for (auto& child : j) {
                lengthen(child);
            }
        }
    }

    curbside_test::TemporaryFolder folder_;
};

std::vector<LevelRun> plannedRuns(int vehicles, std::vector<Driver> drivers) {
    e2e::ShippedScene level("level", 2);
    const auto* timer = level.find("Managers/Timer")->getComponent<game::Timer>();
    std::vector<LevelRun> runs;
    for (int mode = 1; mode <= 2; ++mode) {
        for (int l = 1; l <= kLevels; ++l) {
            for (Driver driver : drivers) {
                for (int v = 0; v < vehicles; ++v) {
                    LevelRun run;
                    run.level = l;
                    run.mode = mode;
                    run.vehicle = v;
                    run.driver = driver;
                    run.limitSeconds = measuring() ? LongCountdownData::kSeconds
                                                   : timer->levelsMin[l - 1] * 60 + timer->levelsSec[l - 1];
                    run.parSeconds = timer->parSeconds(l, mode == 2);
                    runs.push_back(run);
                }
            }
        }
    }
    return runs;
}

RunResult playLevel(const LevelRun& run, const std::string& extraArgs) {
    GameRun game;
    std::map<std::string, int> store{{"GDPRPolicy", 1}, {"rateuscount", -1}};
    for (int i = 0; i < kLevels; ++i) {
        store["LevelLock" + std::to_string(i)] = 1;
    }
    for (std::size_t i = 0; i < vehicle::VehicleTuning::presets().size(); ++i) {
        store["vehicle" + std::to_string(i) + "lock"] = 1;
    }
    game.seed(store);
    std::string browse;
    for (int i = 0; i < run.vehicle; ++i) {
        browse += "tap Menu_UI_Controllers.GaragePanelButtonsCall(1)\nwait 0.3\n";
    }
    return game.play(Scripts::toMenu() + Scripts::toGarage(run.mode) + browse + Scripts::toLevel(run.level) +
                         (run.driver == Driver::Novice ? "autopilot novice\nquit\n" : "autopilot\nquit\n"),
                     extraArgs);
}

// As many runs at once as there are cores, or as CURBSIDE_VALIDATION_THREADS says (a shared machine).
unsigned workerCount() {
    if (const char* env = std::getenv("CURBSIDE_VALIDATION_THREADS")) {
        const int n = std::atoi(env);
        if (n > 0) {
            return static_cast<unsigned>(n);
        }
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// The table for the level tool: per driver and mode, each level's time with the slowest vehicle, rounded up.
void printRoundedUpTimes(const std::vector<LevelRun>& runs) {
    for (Driver driver : {Driver::Expert, Driver::Novice}) {
        for (int mode = 1; mode <= 2; ++mode) {
            std::vector<int> slowest(kLevels, -1);
            for (const LevelRun& r : runs) {
                if (r.mode == mode && r.driver == driver) {
                    int& s = slowest[r.level - 1];
                    s = !r.won() || s == 0 ? 0 : std::max(s, static_cast<int>(std::ceil(r.secondsTaken())));
                }
            }
            if (slowest.front() < 0) {
                continue;
            }
            std::printf("%s, %s, slowest vehicle's seconds rounded up (0: not won):", nameOf(driver),
                        kModeNames[mode]);
            for (int s : slowest) {
                std::printf(" %d,", s);
            }
            std::printf("\n");
        }
    }
}

// Plays every run, each its own process, several at once; prints the table and expects every run won: the
// expert's first vehicle within par, the novice with time to spare.
void playAndJudge(std::vector<LevelRun> runs) {
    const unsigned workers = workerCount();
    std::optional<LongCountdownData> longData;
    std::string extraArgs;
    if (measuring()) {
        longData.emplace();
        extraArgs = "--data '" + longData->dir() + "'";
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < runs.size(); i = next++) {
                runs[i].result = playLevel(runs[i], extraArgs);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
    if (GameRun::lacksAutopilot(runs.front().result)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }

    std::printf(
        "\nlevel  mode   driver  vehicle    countdown  par   time left  autopilot  points  reward  result\n");
    for (const LevelRun& r : runs) {
        std::printf("%5d  %-5s  %-6s  %-9s  %3d:%02d    %3d   %6.1f s   %6.1f s  %6d  %6d  %s\n", r.level,
                    kModeNames[r.mode], nameOf(r.driver),
                    vehicle::VehicleTuning::presets()[r.vehicle].preset.c_str(), r.limitSeconds / 60,
                    r.limitSeconds % 60, r.parSeconds, r.won() ? r.secondsLeft() : 0.0f,
                    r.won() ? r.secondsTaken() : 0.0f, r.won() ? r.checkpointPoints() : 0,
                    r.won() ? r.reward() : 0, r.won() ? "won" : "NOT WON");
    }
    printRoundedUpTimes(runs);
    std::fflush(stdout);
    for (const LevelRun& r : runs) {
        const std::string what = "level " + std::to_string(r.level) + " (" + kModeNames[r.mode] + ", " +
                                 nameOf(r.driver) + ", " +
                                 vehicle::VehicleTuning::presets()[r.vehicle].preset + ")";
        EXPECT_TRUE(r.won()) << what << " was not won: " << r.outcome() << "; " << r.result.summary();
        if (!r.won() || measuring()) {
            continue;
        }
        // Par is the expert's time with the first vehicle: driven so, that vehicle earns the third star.
        if (r.driver == Driver::Expert && r.vehicle == 0) {
            EXPECT_LE(r.secondsTaken(), static_cast<float>(r.parSeconds))
                << what << " is won slower than par";
        }
        if (r.driver == Driver::Novice) {
            EXPECT_GE(r.secondsLeft(), kNoviceSpareSeconds) << what << " is won with too little time left";
        }
    }
}

TEST(LevelValidation, TheExpertWinsEveryLevelInBothModesWithinPar) {
    playAndJudge(plannedRuns(1, {Driver::Expert}));
}

TEST(LevelValidation, TheNoviceWinsEveryLevelInBothModesWithTimeToSpare) {
    playAndJudge(plannedRuns(1, {Driver::Novice}));
}

TEST(LevelValidation, DISABLED_EveryGarageVehicleWinsEveryLevelInBothModesWithEitherDriver) {
    playAndJudge(plannedRuns(static_cast<int>(vehicle::VehicleTuning::presets().size()),
                             {Driver::Expert, Driver::Novice}));
}

}  // namespace
