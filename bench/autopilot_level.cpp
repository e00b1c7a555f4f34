// Headless simulation speed of a whole level driven by the autopilot.
//
// BM_AutopilotWholeLevel: the real game. The app's session with the shipped scenes plays the menus to the
// level, then the autopilot drives until the level is won. The way there is run on its own too (a session
// that quits on arriving in the level) and taken off, so the figure is the level's own: simulated seconds
// of the level per wall-clock second, everything in the level scene included (HUD, UI, level logic). The
// game logs to stderr as it runs; send that elsewhere when reading the figures.
//
// BM_AutopilotParkingCourse: the driving alone, on the tests' parking course (two checkpoints, a bay
// between parked cars, walls and out-of-bounds volumes): physics, vehicle, autopilot and the course's
// referee, no interface.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"
#include "game/autopilot/Autopilot.h"
#include "support/ParkingCourse.h"

namespace {

constexpr int kLevels = 15;

struct SessionRun {
    double wallSeconds = 0.0;
    double simulatedSeconds = 0.0;
    int levelAfter = 0;
};

std::string folder() {
    const auto dir = std::filesystem::temp_directory_path() / "curbside-bench-autopilot";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A player who has answered the consent dialog and unlocked every level.
void seedPreferences(const std::string& path) {
    std::filesystem::remove(path);
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(path));
    prefs.setInt("GDPRPolicy", 1);
    prefs.setInt("rateuscount", -1);
    for (int i = 0; i < kLevels; ++i) {
        prefs.setInt("LevelLock" + std::to_string(i), 1);
    }
    prefs.flush();
}

std::string scriptTo(int level, bool drive) {
    return "wait 3.5\nwait 2\ntap Menu_UI_Controllers.TapToPlay\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.ModePanelButtonsCall(1)\nwait 0.5\n"
           "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.SelectLevel(" +
           std::to_string(level) +
           ")\ntap Menu_UI_Controllers.Play\nwait 1.5\ntap Generic_UI_Controllers.ObjectiveOk\n" +
           (drive ? "autopilot\n" : "") + "quit\n";
}

SessionRun play(int level, bool drive) {
    const std::string prefs = folder() + "/prefs", script = folder() + "/script.txt";
    seedPreferences(prefs);
    std::ofstream(script) << scriptTo(level, drive);
    app::Options options;
    options.headless = true;
    options.prefsPath = prefs;
    options.scriptFile = script;
    engine::DesktopHost host;
    app::GameSession session(options, host);
    SessionRun run;
    if (session.prepare()) {
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    app::runHeadless(session);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.simulatedSeconds = session.engine().time().unscaledTime;
    run.levelAfter = session.engine().prefs().getInt("levelno", 0);
    return run;
}

}  // namespace

static void BM_AutopilotWholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double levelSimulated = 0.0, levelWall = 0.0;
    bool won = true;
    for (auto _ : state) {
        const SessionRun there = play(level, false);
        const SessionRun whole = play(level, true);
        won = won && whole.levelAfter == level + 1;
        const double wall = std::max(1e-6, whole.wallSeconds - there.wallSeconds);
        state.SetIterationTime(wall);
        levelSimulated += whole.simulatedSeconds - there.simulatedSeconds;
        levelWall += wall;
    }
    state.counters["level_simulated_s"] = levelSimulated / static_cast<double>(state.iterations());
    state.counters["simulated_s_per_wall_s"] = levelSimulated / levelWall;
    if (!won) {
        state.SkipWithError("the autopilot did not win the level");
    }
}
BENCHMARK(BM_AutopilotWholeLevel)
    ->Arg(1)
    ->Arg(8)
    ->Arg(12)
    ->Arg(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

static void BM_AutopilotParkingCourse(benchmark::State& state) {
    double simulated = 0.0;
    bool won = true;
    for (auto _ : state) {
        engine::Log log;
        log.setEchoToStderr(false);
        engine::Engine engine(nullptr, &log);
        engine.setPhysics(std::make_unique<engine::BulletPhysicsWorld>());
        engine::SceneObject* car = nullptr;
        engine.loadSceneNow("course", [&car](engine::Scene& s) {
            car = &testing_support::buildParkingCourse(s, {}, {{-15, 0, 5}, 180.0f});
        });
        auto* referee = car->getComponent<testing_support::ParkingReferee>();
        game::autopilot::Autopilot pilot;
        int frames = 0;
        for (; frames < 60 * 120 && !referee->won; ++frames) {
            pilot.drive(engine);
            engine.runFrame(1.0f / 60.0f);
        }
        won = won && referee->won;
        simulated += frames / 60.0;
    }
    state.counters["course_simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    if (!won) {
        state.SkipWithError("the autopilot did not park");
    }
}
BENCHMARK(BM_AutopilotParkingCourse)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
