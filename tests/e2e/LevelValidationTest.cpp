// Every level can be won: the autopilot plays each of the 15 levels in the day and the night mode, on a
// player's store with every level unlocked, every vehicle owned and the first-level guide done (it holds
// the countdown while its captions show, which only a first-timer sees). Three drivers, each with the first
// garage vehicle:
// - the expert earns par (the third star): par is the expert's time;
// - the novice (half the speed, a slow reaction, a stop before the bay) wins, but not within par;
// - the beginner (a third of the speed, a slower reaction still, two stops, an overshoot in the bay) wins
//   with at least 5 s left, and on levels 1-3 within two thirds of the countdown.
// The run prints the table of level, mode, driver, vehicle, countdown, par, time played and left, and
// reward. A level's time is the game's own: the countdown's limit less what it has left (the stars compare
// that with par).
//
// The sweep over every garage vehicle with the three drivers is a disabled test run by hand:
//   CURBSIDE_VALIDATION_THREADS=4 test_e2e --gtest_also_run_disabled_tests --gtest_filter='*.DISABLED_*'
// With CURBSIDE_VALIDATION_MEASURE=FILE the game runs on a copy of its data with every countdown at 9:59,
// each drive runs to its end whatever today's countdown, only the win is checked, and the seconds each
// drive played go to FILE (JSON) for the level tool, which sets the countdowns and par from them:
// `python3 tools/scenegen/measure.py` does both steps.
// The autopilot's drive is chaotic in the small (a change anywhere in physics or planning moves every run a
// little), so only the first vehicle gates CI; the same build and data give the same drive every time.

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
#include "engine/SceneObject.h"
#include "engine/prefs/TemporaryFolder.h"
#include "game/level/Timer.h"
#include "vehicle/VehicleTuning.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

constexpr int kLevels = 15;
constexpr const char* kModeNames[] = {"", "day", "night"};
constexpr float kBeginnerSpareSeconds = 5.0f;
constexpr int kGenerousLevels = 3;      // the first levels give the beginner ...
constexpr float kGenerousShare = 1.5f;  // ... at least this many times its time

enum class Driver { Expert, Novice, Beginner };
constexpr Driver kDrivers[] = {Driver::Expert, Driver::Novice, Driver::Beginner};

const char* nameOf(Driver d) {
    constexpr const char* names[] = {"expert", "novice", "beginner"};
    return names[static_cast<int>(d)];
}

std::string commandFor(Driver d) {
    return d == Driver::Expert ? "autopilot" : std::string("autopilot ") + nameOf(d);
}

struct LevelRun {
    int level = 0;
    int mode = 0;
    int vehicle = 0;
    Driver driver = Driver::Expert;
    int limitSeconds = 0;
    int parSeconds = 0;
    RunResult result;

    bool won() const {
        return result.status == 0 && result.intPref("levelno") == level + 1 &&
               outcome().find(": win,") != npos;
    }
    int reward() const { return result.intPref("cash") - 2500; }
    // The game's line about the drive's outcome ("level 3 (day): win, 00:12 left, ..., played 13.52 s,
    // clock 11.48 s").
    std::string outcome() const {
        const auto at = result.out.find("level ");
        return at == npos ? "no outcome" : result.out.substr(at, result.out.find('\n', at) - at);
    }
    // Game seconds the countdown ran, and what it had left.
    float playedSeconds() const { return figure(", played "); }
    float clockSeconds() const { return figure(", clock "); }
    // The level's time as the stars see it.
    float recordedSeconds() const { return static_cast<float>(limitSeconds) - clockSeconds(); }
    std::string what() const {
        return "level " + std::to_string(level) + " (" + kModeNames[mode] + ", " + nameOf(driver) + ", " +
               vehicle::VehicleTuning::presets()[static_cast<std::size_t>(vehicle)].preset + ")";
    }

  private:
    static constexpr auto npos = std::string::npos;
    float figure(const std::string& label) const {
        const std::string line = outcome();
        const auto at = line.find(label);
        return at == npos ? -1.0f : std::strtof(line.c_str() + at + label.size(), nullptr);
    }
};

// The file the measuring sweep writes, or nothing when this is a checking run.
std::optional<std::string> measureFile() {
    const char* env = std::getenv("CURBSIDE_VALIDATION_MEASURE");
    if (!env || !*env) {
        return std::nullopt;
    }
    return std::string(env);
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

std::vector<LevelRun> plannedRuns(int vehicles, const std::vector<Driver>& drivers) {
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
                    run.limitSeconds = measureFile() ? LongCountdownData::kSeconds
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
    std::map<std::string, int> store{{"GDPRPolicy", 1}, {"rateuscount", -1}, {"tutorialdone", 1}};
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
                         commandFor(run.driver) + "\nquit\n",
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

void playAll(std::vector<LevelRun>& runs, const std::string& extraArgs) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workerCount(); ++w) {
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < runs.size(); i = next++) {
                runs[i].result = playLevel(runs[i], extraArgs);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
}

void printTable(const std::vector<LevelRun>& runs) {
    std::printf(
        "\nlevel  mode   driver    vehicle    countdown  par   played    left      time    reward  result\n");
    for (const LevelRun& r : runs) {
        std::printf("%5d  %-5s  %-8s  %-9s  %3d:%02d    %3d   %6.2f s  %6.2f s  %6.2f s  %6d  %s\n", r.level,
                    kModeNames[r.mode], nameOf(r.driver),
                    vehicle::VehicleTuning::presets()[static_cast<std::size_t>(r.vehicle)].preset.c_str(),
                    r.limitSeconds / 60, r.limitSeconds % 60, r.parSeconds,
                    r.won() ? r.playedSeconds() : 0.0f, r.won() ? r.clockSeconds() : 0.0f,
                    r.won() ? r.recordedSeconds() : 0.0f, r.won() ? r.reward() : 0,
                    r.won() ? "won" : "NOT WON");
    }
    std::fflush(stdout);
}

// The level tool's input: per driver, mode and vehicle, the seconds each level's drive played.
void writeMeasurements(const std::vector<LevelRun>& runs, const std::string& file) {
    nlohmann::json played;
    for (const LevelRun& r : runs) {
        const std::string vehicleName =
            vehicle::VehicleTuning::presets()[static_cast<std::size_t>(r.vehicle)].preset;
        nlohmann::json& row = played[nameOf(r.driver)][kModeNames[r.mode]][vehicleName];
        if (row.is_null()) {
            row = std::vector<double>(kLevels, 0.0);
        }
        row[static_cast<std::size_t>(r.level - 1)] = std::round(r.playedSeconds() * 100.0) / 100.0;
    }
    std::ofstream out(file);
    out << nlohmann::json{{"played_seconds", played}}.dump(1) << "\n";
    ASSERT_TRUE(out.good()) << "cannot write " << file;
    std::printf("measured times written to %s\n", file.c_str());
}

// What each driver must show on a level; the expert and the novice are judged against par with the first
// vehicle only, since par is that vehicle's.
void judge(const LevelRun& r) {
    EXPECT_TRUE(r.won()) << r.what() << " was not won: " << r.outcome() << "; " << r.result.summary();
    if (!r.won()) {
        return;
    }
    if (r.driver == Driver::Expert && r.vehicle == 0) {
        EXPECT_LE(r.recordedSeconds(), static_cast<float>(r.parSeconds)) << r.what() << " misses par";
    }
    if (r.driver == Driver::Novice && r.vehicle == 0) {
        EXPECT_GT(r.recordedSeconds(), static_cast<float>(r.parSeconds)) << r.what() << " makes par";
    }
    if (r.driver == Driver::Beginner) {
        EXPECT_GE(r.clockSeconds(), kBeginnerSpareSeconds) << r.what() << " is won with too little time left";
        if (r.level <= kGenerousLevels) {
            EXPECT_GE(static_cast<float>(r.limitSeconds), kGenerousShare * r.playedSeconds())
                << r.what() << ": the countdown is not generous enough for a first level";
        }
    }
}

// Plays every run, each its own process, several at once; prints the table and judges every run (or, when
// measuring, expects every run won and writes the times).
void playAndJudge(std::vector<LevelRun> runs) {
    const auto measuring = measureFile();
    std::optional<LongCountdownData> longData;
    std::string extraArgs;
    if (measuring) {
        longData.emplace();
        extraArgs = "--data '" + longData->dir() + "'";
    }
    playAll(runs, extraArgs);
    if (GameRun::lacksAutopilot(runs.front().result)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    printTable(runs);
    if (measuring) {
        const bool allWon = std::all_of(runs.begin(), runs.end(), [](const LevelRun& r) { return r.won(); });
        for (const LevelRun& r : runs) {
            EXPECT_TRUE(r.won()) << r.what() << " was not won: " << r.outcome() << "; " << r.result.summary();
        }
        if (allWon) {
            writeMeasurements(runs, *measuring);
        }
        return;
    }
    for (const LevelRun& r : runs) {
        judge(r);
    }
}

TEST(LevelValidation, TheExpertNoviceAndBeginnerWinEveryLevelInBothModesAsParAndCountdownsAsk) {
    playAndJudge(plannedRuns(1, {std::begin(kDrivers), std::end(kDrivers)}));
}

TEST(LevelValidation, DISABLED_EveryGarageVehicleWinsEveryLevelInBothModesWithEachDriver) {
    playAndJudge(plannedRuns(static_cast<int>(vehicle::VehicleTuning::presets().size()),
                             {std::begin(kDrivers), std::end(kDrivers)}));
}

}  // namespace
