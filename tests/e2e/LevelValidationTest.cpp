// Every level can be won: the autopilot plays each of the 15 levels in the day and the night mode, on a
// player's store with every level unlocked, and must win within the level's countdown. The run prints the
// table of level, mode, time left and reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "e2e/ShippedScene.h"
#include "game/level/Timer.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

constexpr int kLevels = 15;
constexpr const char* kModeNames[] = {"", "day", "night"};

struct LevelRun {
    int level = 0;
    int mode = 0;
    int limitSeconds = 0;
    RunResult result;

    bool won() const { return result.status == 0 && result.intPref("levelno") == level + 1; }
    int reward() const { return result.intPref("cash") - 2500; }
    // The reward is (seconds left + checkpoint points) x 4, truncated. The points are sums of 100, 200 and
    // 500, and every countdown is shorter than 100 s, so the seconds are what is left over a hundred.
    float secondsLeft() const { return std::fmod(reward() / 4.0f, 100.0f); }
    int checkpointPoints() const { return static_cast<int>(std::lround(reward() / 4.0f - secondsLeft())); }
};

std::vector<LevelRun> plannedRuns() {
    e2e::ShippedScene level("level", 2);
    const auto* timer = level.find("Managers/Timer")->getComponent<game::Timer>();
    std::vector<LevelRun> runs;
    for (int mode = 1; mode <= 2; ++mode) {
        for (int l = 1; l <= kLevels; ++l) {
            LevelRun run;
            run.level = l;
            run.mode = mode;
            run.limitSeconds = timer->levelsMin[l - 1] * 60 + timer->levelsSec[l - 1];
            runs.push_back(run);
        }
    }
    return runs;
}

RunResult playLevel(int mode, int level) {
    GameRun game;
    std::map<std::string, int> store{{"GDPRPolicy", 1}, {"rateuscount", -1}};
    for (int i = 0; i < kLevels; ++i) {
        store["LevelLock" + std::to_string(i)] = 1;
    }
    game.seed(store);
    return game.play(Scripts::toMenu() + Scripts::toGarage(mode) + Scripts::toLevel(level) +
                     "autopilot\nquit\n");
}

TEST(LevelValidation, TheAutopilotWinsEveryLevelInBothModesWithinItsCountdown) {
    std::vector<LevelRun> runs = plannedRuns();
    // Each level is its own process: run as many at once as there are cores.
    const std::size_t parallel = std::max(1u, std::thread::hardware_concurrency());
    for (std::size_t first = 0; first < runs.size(); first += parallel) {
        std::vector<std::future<RunResult>> batch;
        for (std::size_t i = first; i < std::min(runs.size(), first + parallel); ++i) {
            batch.push_back(std::async(std::launch::async, playLevel, runs[i].mode, runs[i].level));
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            runs[first + i].result = batch[i].get();
        }
    }
    if (GameRun::lacksAutopilot(runs.front().result)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }

    std::printf("\nlevel  mode   countdown  time left  autopilot  points  reward  result\n");
    for (const LevelRun& r : runs) {
        const float left = r.won() ? r.secondsLeft() : 0.0f;
        std::printf("%5d  %-5s  %3d:%02d     %6.1f s   %6.1f s  %6d  %6d  %s\n", r.level, kModeNames[r.mode],
                    r.limitSeconds / 60, r.limitSeconds % 60, left, r.won() ? r.limitSeconds - left : 0.0f,
                    r.won() ? r.checkpointPoints() : 0, r.won() ? r.reward() : 0,
                    r.won() ? "won" : "NOT WON");
    }
    std::fflush(stdout);
    for (const LevelRun& r : runs) {
        EXPECT_TRUE(r.won()) << "level " << r.level << " (" << kModeNames[r.mode]
                             << ") was not won: " << r.result.summary();
        EXPECT_LT(r.limitSeconds, 100) << "the time left is read from the reward only below 100 s";
    }
}

}  // namespace
