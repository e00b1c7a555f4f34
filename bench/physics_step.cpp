// One fixed physics step with the raycast car. Only the world's step is timed: taking over the scene's
// changes, the car's inputs, Bullet's step, the poses written back and the contact reports.
//
// BM_PhysicsStepLevelWithCar: a level-sized world built here: ground, 40 static walls and hurdles, 8
// trigger volumes, and the car driving circles through some of the volumes (so contacts begin and end all
// the time).
// BM_PhysicsStepShippedLevel: the shipped level scene with level 1's layout active (the other layouts'
// colliders sit inactive in the scene, out of the world), the first garage vehicle driving circles.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"
#include "vehicle/VehicleController.h"

namespace {

void addBox(engine::Scene& s, const std::string& name, const char* tag, glm::vec3 at, glm::vec3 size,
            float yaw, bool trigger) {
    auto& o = s.createObject(name);
    o.setTag(tag);
    o.setPosition(at);
    o.setLocalEulerAngles({0.0f, yaw, 0.0f});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
}

void buildLevel(engine::Scene& s) {
    auto& ground = s.createObject("Ground");
    ground.setTag("road");
    ground.addComponent<engine::PlaneCollider>();
    // 24 walls round a 60 m yard, 16 hurdles and parked cars inside it.
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) / 24.0f * 6.2831853f;
        addBox(s, "wall" + std::to_string(i), "Untagged", {32.0f * std::sin(a), 1.0f, 32.0f * std::cos(a)},
               {8.5f, 2.0f, 0.5f}, glm::degrees(a) + 90.0f, false);
    }
    for (int i = 0; i < 16; ++i) {
        const float x = -21.0f + 6.0f * static_cast<float>(i % 8), z = i < 8 ? 20.0f : -20.0f;
        addBox(s, "hurdle" + std::to_string(i), "hurdle", {x, 0.75f, z}, {1.8f, 1.5f, 4.4f}, 0.0f, false);
    }
    // 8 volumes: gates, a bay's entry and the out-of-bounds band, several of them on the car's circle.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) / 8.0f * 6.2831853f;
        addBox(s, "volume" + std::to_string(i), i == 7 ? "over" : "check1",
               {9.0f * std::sin(a), 1.0f, 9.0f * std::cos(a) - 0.0f}, {3.0f, 2.0f, 1.0f}, glm::degrees(a),
               true);
    }
    auto& car = s.createObject("Car");
    car.setTag("Player");
    car.setPosition({-9.0f, 0.0f, 0.0f});
    car.addComponent<vehicle::VehicleController>().preset = "hatchback";
}

}  // namespace

static void BM_PhysicsStepLevelWithCar(benchmark::State& state) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Engine engine(nullptr, &log);
    engine.setPhysics(std::make_unique<engine::BulletPhysicsWorld>());
    engine.loadSceneNow("level", buildLevel);
    const auto* car = engine.find("Car")->getComponent<vehicle::VehicleController>();
    engine::DriveControls& keys = engine.input().drive();
    keys.steerAxis = 0.5f;
    // Held at about 6 m/s, as a car goes round a level.
    const auto holdSpeed = [&] {
        keys.throttleAxis = std::fmax(0.0f, 0.3f * (6.0f - car->speedMetresPerSecond));
    };
    for (int i = 0; i < 120; ++i) {
        holdSpeed();
        engine.runFrame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        holdSpeed();
        engine.physics().step(engine, engine.time().fixedDeltaTime);
    }
    state.counters["car_speed_m_s"] = car->speedMetresPerSecond;
}
BENCHMARK(BM_PhysicsStepLevelWithCar)->Unit(benchmark::kMicrosecond);

namespace {

// The Bullet world with a stopwatch on its steps while the level scene is loaded.
class TimedPhysics : public engine::PhysicsWorld {
  public:
    void sceneLoaded(engine::Engine& e, engine::Scene& s) override { inner_.sceneLoaded(e, s); }
    void sceneUnloading(engine::Engine& e) override { inner_.sceneUnloading(e); }
    void step(engine::Engine& e, float dt) override {
        const auto start = std::chrono::steady_clock::now();
        inner_.step(e, dt);
        if (e.activeSceneIndex() == 2 && e.time().timeScale > 0.0f) {
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++steps;
        }
    }
    std::optional<engine::RayHit> raycastStatic(const glm::vec3& from, const glm::vec3& to) const override {
        return inner_.raycastStatic(from, to);
    }
    void componentChanged(engine::Component& c) override { inner_.componentChanged(c); }
    void componentGone(engine::Component& c) override { inner_.componentGone(c); }

    double seconds = 0.0;
    long steps = 0;

  private:
    engine::BulletPhysicsWorld inner_;
};

std::string benchFolder() {
    const auto dir = std::filesystem::temp_directory_path() / "curbside-bench-physics";
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

static void BM_PhysicsStepShippedLevel(benchmark::State& state) {
    const std::string prefsPath = benchFolder() + "/prefs", scriptPath = benchFolder() + "/script.txt";
    long steps = 0;
    for (auto _ : state) {
        std::filesystem::remove(prefsPath);
        {
            engine::Log log;
            log.setEchoToStderr(false);
            engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(prefsPath));
            prefs.setInt("GDPRPolicy", 1);
            prefs.setInt("rateuscount", -1);
            for (int i = 0; i < 15; ++i) {
                prefs.setInt("LevelLock" + std::to_string(i), 1);
            }
            prefs.flush();
        }
        std::ofstream(scriptPath) << "wait 5.5\ntap Menu_UI_Controllers.TapToPlay\nwait 0.5\nclose-ad\n"
                                     "tap Menu_UI_Controllers.ModePanelButtonsCall(1)\nwait 0.5\n"
                                     "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
                                     "tap Menu_UI_Controllers.SelectLevel("
                                  << state.range(0)
                                  << ")\ntap Menu_UI_Controllers.Play\nwait 1.5\n"
                                     "tap Generic_UI_Controllers.ObjectiveOk\nautopilot\nquit\n";
        app::Options options;
        options.headless = true;
        options.prefsPath = prefsPath;
        options.scriptFile = scriptPath;
        engine::DesktopHost host;
        app::GameSession session(options, host);
        if (session.prepare()) {
            state.SkipWithError("the game did not start");
            return;
        }
        auto timed = std::make_unique<TimedPhysics>();
        TimedPhysics& physics = *timed;
        session.engine().setPhysics(std::move(timed));
        app::runHeadless(session);
        state.SetIterationTime(physics.seconds / static_cast<double>(std::max(1L, physics.steps)));
        steps += physics.steps;
    }
    state.counters["level_steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepShippedLevel)
    ->Arg(1)
    ->Arg(15)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
