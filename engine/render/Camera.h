#pragma once

#include "engine/Component.h"

namespace engine {

// A perspective camera looking along its object's forward axis. The enabled camera with the highest
// `depth` draws the frame.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    float depth = 0.0f;
};

}  // namespace engine
