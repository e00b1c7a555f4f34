// One fixed physics step of a level-sized world: ground, 40 static walls and hurdles, 8 trigger volumes
// and the raycast car driving circles through some of the volumes (so contacts begin and end all the
// time). Only the world's step is timed: taking over the scene's changes, the car's inputs, Bullet's step,
// the poses written back and the contact reports.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/Collider.h"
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

BENCHMARK_MAIN();
