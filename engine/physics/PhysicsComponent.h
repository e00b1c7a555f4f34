#pragma once

#include "engine/Component.h"

namespace engine {

// Base of the components the physics world builds from (colliders, rigid bodies): it tells the world
// when one comes into play or goes out of it, so the world looks only at what changed.
class PhysicsComponent : public Component {
  public:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace engine
