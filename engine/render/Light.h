#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// How a light shines: along its object's forward axis from afar (the sun), from its object's position in
// every direction, or from there in a cone around its forward axis.
enum class LightKind { Directional = 0, Point, Spot };

// A light of the scene. Point and spot lights reach `range` metres, fading to nothing there; a spot's cone
// is `spotAngle` degrees wide, its edge softened over the outer quarter.
class Light : public Component {
  public:
    LightKind kind = LightKind::Directional;
    float intensity = 1.0f;
    ShadowType shadows = ShadowType::Soft;
    glm::vec4 color{1.0f};
    float range = 10.0f;
    float spotAngle = 60.0f;
};

}  // namespace engine
