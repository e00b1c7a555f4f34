#pragma once

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// Sits on every vehicle beside the parking detection and tells the player aids which of the mode's rules a
// contact broke: a counted hurdle hit (by night), the third one, any contact in the challenge mode, or the
// out-of-bounds volume. It decides nothing: the outcomes stay with the level's own rules. Placed before
// them on the vehicle, so a rule is reported before the failure it causes.
class RuleWatcher : public engine::Component {
  public:
    void onEnable() override;
    void onDisable() override;
    void onCollisionEnter(engine::SceneObject& other) override;
    void onTriggerEnter(engine::SceneObject& other) override;

    int hits() const { return hits_; }

  private:
    void StartNextAttempt();

    int hits_ = 0;
    Subscriptions subscriptions_;
};

}  // namespace game
