#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class SceneObject;
struct Material;
}  // namespace engine

namespace game {

// Dresses the level for day or night once, when the scene starts: sky, ambient colour and the sun light.
// Stored "mode" exactly 1 is day; anything else, an absent key included, is night.
class ModeManager : public engine::Component {
  public:
    const engine::Material* DayModeSkyBox = nullptr;
    const engine::Material* NightModeSkyBox = nullptr;
    glm::vec4 DaySkyColor{1.0f};
    glm::vec4 NightSkyColor{1.0f};
    engine::SceneObject* directionalLight = nullptr;  // the sun: carries a Light

    void onStart() override;
};

}  // namespace game
