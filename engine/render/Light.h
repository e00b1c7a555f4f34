#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// A directional light shining along its object's forward axis.
class Light : public Component {
  public:
    float intensity = 1.0f;
    ShadowType shadows = ShadowType::Soft;
    glm::vec4 color{1.0f};
};

}  // namespace engine
