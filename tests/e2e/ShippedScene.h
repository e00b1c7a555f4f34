#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace e2e {

// One of the game's scene files (data/scenes/NAME.json) loaded with every registered component, asleep:
// no lifecycle step runs, so the objects, fields and transforms read exactly as the file gives them.
class ShippedScene {
  public:
    ShippedScene(const std::string& name, int buildIndex);

    engine::Scene& scene() { return *scene_; }
    engine::Engine& engine() { return engine_; }
    // The object at `path`; fails the test (and returns a placeholder-free null) when there is none.
    engine::SceneObject* find(const std::string& path) const;

    static std::string dataDir();

  private:
    engine::Log log_;
    engine::Engine engine_;
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace e2e
