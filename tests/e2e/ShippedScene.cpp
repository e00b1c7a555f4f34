/*
 * Loads a scene's JSON from the source tree into an engine that runs no frames here, so tests can
 * look objects up by path.
 */
#include "e2e/ShippedScene.h"

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/GameComponents.h"

namespace e2e {

ShippedScene::ShippedScene(const std::string& name, int buildIndex)
    : log_(), engine_(std::make_unique<engine::Preferences>(log_), &log_) {
    log_.setEchoToStderr(false);
    // Must come before the load below, whose loader works from this same registry.
    game::registerAllComponents(engine_.registry());
    scene_ = std::make_unique<engine::Scene>(engine_, name, buildIndex);
    engine::SceneLoader(engine_.registry()).loadFile(dataDir() + "/scenes/" + name + ".json", *scene_);
}

engine::SceneObject* ShippedScene::find(const std::string& path) const {
    engine::SceneObject* o = scene_->find(path);
    // Non-fatal: the test runs on with null, so a caller that dereferences it unchecked crashes.
    EXPECT_NE(o, nullptr) << "no object at " << path;
    return o;
}

std::string ShippedScene::dataDir() {
    return std::string(CURBSIDE_SOURCE_DIR) + "/data";
}

}  // namespace e2e
