#pragma once

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}
namespace vehicle {
class MiniMap;
}

namespace game {

// Points the minimap at the vehicle being driven, or at the object named by `MiniMapTargetEvent`.
class MapManager : public engine::Component {
  public:
    vehicle::MiniMap* miniMap = nullptr;

    void SetTarget(engine::SceneObject* target);

    void onEnable() override;
    void onDisable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace game
