#pragma once

#include "engine/Component.h"

namespace engine {

class SceneObject;

// A top-down view of the world, heading up, centred on `target`, drawn into the object's UI rectangle
// (the world's origin when there is no target or it is inactive).
class MapView : public Component {
  public:
    SceneObject* target = nullptr;
    float viewSizeMetres = 60.0f;  // the rectangle's height shows this much of the ground
};

}  // namespace engine
