#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

// Shows its objects only when the level is dressed for the night (stored "mode" other than 1, as the
// day/night dressing reads it): headlights, outlines that keep HUD buttons readable on a dark sky.
class NightOnly : public engine::Component {
  public:
    std::vector<engine::SceneObject*> objects;

    void onStart() override;
};

}  // namespace game
