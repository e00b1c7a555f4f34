#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/core/Enumerations.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// Shows the parts of the hit counter that only mean something where hits count (the night mode): the
// caption and the "/3" after the count. By day they hide. Each hit that counts pops up `popup` once more
// (its one-shot animation restarts).
class HitCounterView : public engine::Component {
  public:
    std::vector<engine::SceneObject*> countedOnly;
    engine::SceneObject* popup = nullptr;

    void onEnable() override;
    void onDisable() override;

  private:
    void SetMode(eModeState mode);
    void PopUp(int hits);
    Subscriptions subscriptions_;
};

}  // namespace game
