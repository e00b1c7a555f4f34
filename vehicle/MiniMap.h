#pragma once

#include "engine/render/MapView.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

// The vehicle package's minimap: a top-down view of the level in a HUD corner, centred on the vehicle it
// is told to follow.
class MiniMap : public engine::MapView {
  public:
    void setTarget(engine::SceneObject* t) { target = t; }
};

}  // namespace vehicle
