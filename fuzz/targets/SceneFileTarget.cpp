#include <unistd.h>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "adsdk/AdPlatform.h"
#include "adsdk/SandboxPlatform.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/JsonReader.h"
#include "engine/scenefile/SceneError.h"
#include "engine/scenefile/SceneLoader.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/GameComponents.h"
#include "game/ads/AdsConfig.h"

namespace fuzz {
namespace {

constexpr int kFrames = 30;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kSceneNames[] = {"startup", "menu", "level", "adtest"};

// The input as a file, as the game reads its scenes; one per process.
std::string writeInput(std::string_view input) {
    static const std::string path = "/tmp/curbside-fuzz-scene-" + std::to_string(::getpid()) + ".json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(input.data(), std::streamsize(input.size()));
    return path;
}

// The shipped ads configuration, read once: the sandbox networks it describes fill the ad calls.
const game::AdsConfig* shippedAds(const std::string& dataDir) {
    static std::unique_ptr<game::AdsConfig> config = [&] {
        try {
            return std::make_unique<game::AdsConfig>(game::AdsConfig::load(dataDir + "/ads-config.json"));
        } catch (const game::AdsConfigError&) {
            return std::unique_ptr<game::AdsConfig>();
        }
    }();
    return config.get();
}

void playScene(const std::string& path, const std::string& dataDir) {
    engine::Log log;
    log.setEchoToStderr(false);
    std::unique_ptr<adsdk::SandboxPlatform> ads;  // declared first: outlives the engine
    auto engine = std::make_unique<engine::Engine>(nullptr, &log);
    engine->setPhysics(std::make_unique<engine::BulletPhysicsWorld>());
    game::registerAllComponents(engine->registry());
    if (const game::AdsConfig* config = shippedAds(dataDir)) {
        ads = config->createPlatform(engine.get());
        adsdk::AdPlatform::install(ads.get());
    }
    // Every scene of the build list is this file, so whatever scene it asks for next loads it again.
    std::vector<engine::BuildListEntry> buildList;
    for (const char* name : kSceneNames) {
        buildList.push_back({name, [&engine, path](engine::Scene& scene) {
                                 engine::SceneLoader(engine->registry()).loadFile(path, scene);
                             }});
    }
    engine->setBuildList(std::move(buildList));
    engine->loadSceneNow(0);
    for (int frame = 0; frame < kFrames; ++frame) {
        engine->runFrame(kFrameSeconds);
    }
}

}  // namespace

Problem sceneFile(std::string_view input) {
    const std::string path = writeInput(input);
    try {
        playScene(path, CURBSIDE_FUZZ_DATA_DIR);
    } catch (const engine::SceneError&) {
        // Bad data, reported as the game reports it.
    } catch (const std::exception& e) {
        return std::string("scene file: uncaught ") + typeid(e).name() + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace fuzz
