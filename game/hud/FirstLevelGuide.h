#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Text;
}

namespace game {

// The first-level guide: the first time level 1 is played (either mode), hints appear one at a time once
// the objective dialog is closed, each leaving when it is done: drive, steer, follow the arrow through the
// gate (done on reaching the bay), stop inside the bay (done on the win). Finishing or skipping stores
// "tutorialdone" = 1, and the guide never shows again. Each time a caption comes on screen or leaves it, the
// guide says so (the countdown stands still meanwhile).
class FirstLevelGuide : public engine::Component {
  public:
    engine::SceneObject* panel = nullptr;
    engine::Text* hintText = nullptr;
    engine::SceneObject* waitFor = nullptr;  // the objective dialog: no hint while it shows
    std::vector<std::string> hints;          // drive, steer, gate, park
    float driveSpeed = 1.5f;                 // metres per second that count as driving
    float steerDegrees = 8.0f;               // front wheel angle that counts as steering

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

    void Skip();
    int step() const { return step_; }

  private:
    enum Step { Drive = 0, Steer = 1, Gate = 2, Park = 3, Done = 4 };
    void FollowVehicle(engine::SceneObject* vehicle);
    void ReachBay(bool entered);
    void Win();
    void Advance(int from);
    void Finish();
    void Show();

    engine::ObjectRef vehicle_;
    int step_ = Done;
    bool captionShown_ = false;
    Subscriptions subscriptions_;
};

}  // namespace game
