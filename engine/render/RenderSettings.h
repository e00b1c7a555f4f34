#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Material;

enum class ShadowType { None, Soft };

// The player's graphics setting: Low draws no shadows and no passing effects (weak phones).
enum class GraphicsQuality { High, Low };

// Scene-wide look: sky and ambient light.
struct RenderSettings {
    const Material* skybox = nullptr;
    glm::vec4 ambientSkyColor{0.5f, 0.5f, 0.5f, 1.0f};
    GraphicsQuality graphics = GraphicsQuality::High;  // kept across scene loads
};

}  // namespace engine
