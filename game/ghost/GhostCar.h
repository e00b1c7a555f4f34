#pragma once

#include <optional>

#include "engine/Component.h"
#include "game/core/Subscriptions.h"
#include "game/ghost/GhostRun.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Drives the level's best run beside the player: a see-through copy of the vehicle that run was driven
// with, posed from the recording step by step. It has no body and no collider, so nothing touches it. The
// "ghost" setting (1 by default) shows or hides it; the pause menu's toggle flips it.
class GhostCar : public engine::Component {
  public:
    engine::SceneObject* Vehicles = nullptr;  // the garage's vehicles, in garage order
    engine::Text* toggleText = nullptr;       // the toggle's caption: "GHOST: ON" / "GHOST: OFF"
    float opacity = 0.35f;

    engine::Tick ticks() const override { return engine::Tick::FixedUpdate; }
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFixedUpdate() override;

    void ToggleGhost();

    // The see-through car, once a recorded run was found.
    engine::SceneObject* car() const { return car_; }

  private:
    void Follow(engine::SceneObject* playerCar);
    void BuildCar(const engine::SceneObject& source);
    void Pose(const GhostPose& pose);
    void ShowSetting();
    bool Shown() const;

    std::optional<GhostRun> run_;
    engine::SceneObject* playerCar_ = nullptr;
    engine::SceneObject* car_ = nullptr;
    engine::SceneObject* frontWheels_[2] = {nullptr, nullptr};
    long steps_ = 0;
    Subscriptions subscriptions_;
};

}  // namespace game
