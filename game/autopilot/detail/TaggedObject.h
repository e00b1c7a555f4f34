#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/SceneObject.h"

namespace engine {
class Engine;
}

namespace game::autopilot {

// The active object carrying a tag, remembered while it keeps the tag and stays active: a level's scene
// holds thousands of objects and the autopilot asks every frame. When no object has the tag, the scene is
// searched again only every few frames.
class TaggedObject {
  public:
    explicit TaggedObject(std::string_view tag) : tag_(tag) {}

    engine::SceneObject* find(engine::Engine& engine);

  private:
    std::string tag_;
    engine::ObjectRef cached_;
    std::uint64_t lastSearch_ = 0;
    bool searched_ = false;
};

}  // namespace game::autopilot
