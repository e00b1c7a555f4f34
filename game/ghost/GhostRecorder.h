#pragma once

#include "engine/Component.h"
#include "game/core/Subscriptions.h"
#include "game/ghost/GhostRun.h"

namespace engine {
class SceneObject;
}

namespace game {

class GhostLibrary;
struct LevelResult;

// Records the player's car while the level plays: its pose every `GhostRun::kSampleSteps` physics steps,
// from the level's first step to its outcome. A win that sets a new best time keeps the run as the level's
// ghost (the day's level: a new best of its mode).
class GhostRecorder : public engine::Component {
  public:
    engine::Tick ticks() const override { return engine::Tick::FixedUpdate; }
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFixedUpdate() override;

    const GhostRun& run() const { return run_; }

    // The pose of `car` as a ghost records it.
    static GhostPose PoseOf(const engine::SceneObject& car);

  private:
    void Follow(engine::SceneObject* car);
    void Stop();
    void KeepIfBest(const LevelResult& result);
    void KeepIfBestOfDay(GhostLibrary& library, const LevelResult& result);

    engine::SceneObject* car_ = nullptr;
    GhostRun run_;
    long steps_ = 0;
    bool recording_ = true;
    Subscriptions subscriptions_;
};

}  // namespace game
