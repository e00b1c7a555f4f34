/*
 * Base for tests that need a running engine without files or console output: a test builds its
 * scene with load and then advances time by frames or seconds.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"

namespace testing_support {

// An engine with an in-memory preferences store and a log that keeps its lines (not echoed).
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() {
        log.setEchoToStderr(false);
        log.setKeepLines(true);
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::Preferences>(log), &log);
    }

    engine::Scene& load(const std::function<void(engine::Scene&)>& build, int buildIndex = 2) {
        return engine->loadSceneNow("fixture", build, buildIndex);
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            engine->runFrame(dt);
        }
    }
    void seconds(float s, float dt = 1.0f / 60.0f) { engine->runFor(s, dt); }

    // Declared before the engine, and so destroyed after it, because the engine and its
    // preferences are given this log to use.
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
