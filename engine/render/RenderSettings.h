#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Material;

enum class ShadowType { None, Soft };

// Scene-wide look: sky and ambient light.
struct RenderSettings {
    const Material* skybox = nullptr;
    glm::vec4 ambientSkyColor{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace engine
