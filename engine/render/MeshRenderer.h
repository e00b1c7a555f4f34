#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"

namespace engine {

struct Material;

// Draws a project-made mesh ("box", "plane", "cylinder", "car", "wheel", "cone", "arrow", "gate", ...)
// scaled by `size` in the object's frame.
class MeshRenderer : public Component {
  public:
    std::string mesh = "box";
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    const Material* material = nullptr;
};

}  // namespace engine
