#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "game/core/Subscriptions.h"

namespace game {

// The bird's-eye view: while its button is held, a camera straight above the player's vehicle, the car
// pointing up the screen. It takes over from the level's cameras by its higher depth and leaves their
// cycle as it was.
class BirdsEyeView : public engine::Component {
  public:
    engine::SceneObject* view = nullptr;  // holds the camera; active while held
    float heightMetres = 26.0f;

    void onEnable() override;
    void onDisable() override;
    engine::Tick ticks() const override { return engine::Tick::LateUpdate; }
    void onLateUpdate() override;

    void Hold();
    void Release();
    bool held() const { return view && view->activeSelf(); }

  private:
    void FollowVehicle(engine::SceneObject* vehicle);

    engine::ObjectRef vehicle_;
    Subscriptions subscriptions_;
};

}  // namespace game
