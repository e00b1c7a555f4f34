// Every level can be won: the autopilot plays each of the 15 levels in the day and the night mode, on a
// player's store with every level unlocked and every vehicle owned, and must win within the level's
// countdown. The run prints the table of level, mode, vehicle, time left and reward.
//
// The first garage vehicle is checked on every run. The sweep over all six vehicles, which the countdowns
// are set from (the slowest vehicle's time plus the margin), is a disabled test run by hand:
//   test_e2e --gtest_also_run_disabled_tests --gtest_filter='LevelValidation.DISABLED_*'
// The autopilot's drive is chaotic in the small (a change anywhere in physics or planning moves every run a
// little, and now and then one run hesitates for many seconds), so only the first vehicle gates CI.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "e2e/ShippedScene.h"
#include "game/level/Timer.h"
#include "vehicle/VehicleTuning.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

constexpr int kLevels = 15;
constexpr const char* kModeNames[] = {"", "day", "night"};

struct LevelRun {
    int level = 0;
    int mode = 0;
    int vehicle = 0;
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

  private:
    int wholeSecondsLeft() const {
        const auto at = result.out.find(" left, reward ");
        if (at == std::string::npos || at < 5) {
            return 0;
        }
        return std::stoi(result.out.substr(at - 5, 2)) * 60 + std::stoi(result.out.substr(at - 2, 2));
    }
};

std::vector<LevelRun> plannedRuns(int vehicles) {
    e2e::ShippedScene level("level", 2);
    const auto* timer = level.find("Managers/Timer")->getComponent<game::Timer>();
    std::vector<LevelRun> runs;
    for (int mode = 1; mode <= 2; ++mode) {
        for (int l = 1; l <= kLevels; ++l) {
            for (int v = 0; v < vehicles; ++v) {
                LevelRun run;
                run.level = l;
                run.mode = mode;
                run.vehicle = v;
                run.limitSeconds = timer->levelsMin[l - 1] * 60 + timer->levelsSec[l - 1];
                run.parSeconds = timer->parSeconds(l, mode == 2);
                runs.push_back(run);
            }
        }
    }
    return runs;
}

RunResult playLevel(const LevelRun& run) {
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
                     "autopilot\nquit\n");
}

// Plays every run, as many at once as there are cores (each run is its own process), prints the table and
// expects every run won.
void playAndJudge(std::vector<LevelRun> runs) {
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < runs.size(); i = next++) {
                runs[i].result = playLevel(runs[i]);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
    if (GameRun::lacksAutopilot(runs.front().result)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }

    std::printf("\nlevel  mode   vehicle    countdown  par   time left  autopilot  points  reward  result\n");
    for (const LevelRun& r : runs) {
        std::printf("%5d  %-5s  %-9s  %3d:%02d    %3d   %6.1f s   %6.1f s  %6d  %6d  %s\n", r.level,
                    kModeNames[r.mode], vehicle::VehicleTuning::presets()[r.vehicle].preset.c_str(),
                    r.limitSeconds / 60, r.limitSeconds % 60, r.parSeconds, r.won() ? r.secondsLeft() : 0.0f,
                    r.won() ? r.secondsTaken() : 0.0f, r.won() ? r.checkpointPoints() : 0,
                    r.won() ? r.reward() : 0, r.won() ? "won" : "NOT WON");
    }
    // The first vehicle's times rounded up, as the level tool's par table takes them.
    for (int mode = 1; mode <= 2; ++mode) {
        std::printf("first vehicle, %s, seconds rounded up:", kModeNames[mode]);
        for (const LevelRun& r : runs) {
            if (r.mode == mode && r.vehicle == 0) {
                std::printf(" %d,", r.won() ? static_cast<int>(std::ceil(r.secondsTaken())) : 0);
            }
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    for (const LevelRun& r : runs) {
        EXPECT_TRUE(r.won()) << "level " << r.level << " (" << kModeNames[r.mode] << ", "
                             << vehicle::VehicleTuning::presets()[r.vehicle].preset
                             << ") was not won: " << r.result.summary();
        // Par is the first vehicle's time: driven by the autopilot, that vehicle earns the third star.
        if (r.won() && r.vehicle == 0) {
            EXPECT_LE(r.secondsTaken(), static_cast<float>(r.parSeconds))
                << "level " << r.level << " (" << kModeNames[r.mode] << ") is won slower than its par";
        }
    }
}

TEST(LevelValidation, TheAutopilotWinsEveryLevelInBothModesWithinItsCountdown) {
    playAndJudge(plannedRuns(1));
}

TEST(LevelValidation, DISABLED_EveryGarageVehicleWinsEveryLevelInBothModes) {
    playAndJudge(plannedRuns(static_cast<int>(vehicle::VehicleTuning::presets().size())));
}

}  // namespace
