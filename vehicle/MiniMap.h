#pragma once

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

// A top-down view of the level in a HUD corner, centred on its target.
class MiniMap : public engine::Component {
  public:
    engine::SceneObject* target = nullptr;
    float viewSizeMetres = 60.0f;
    void setTarget(engine::SceneObject* t) { target = t; }
};

}  // namespace vehicle
