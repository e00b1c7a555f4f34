#pragma once

// Parking detection, on every vehicle (live only on the chosen one). States:
// - Sequence: the first remaining child of "checkpoints" is tagged "currentcheckpoint" and shown with
//   `currentMaterial`; taking it destroys it and marks the next 0.3 s later, once the removal took effect.
// - Bay open: no checkpoint left; "Parking" is active; each parking volume entered adds 1 to `counter`,
//   each left takes 1 off and cancels a pending win; leaving the bay entry volume starts over from 0.
// - Wrong way: inside a direction marker facing against it; parking and bay entry volumes are ignored.
// - Parked: an entry with `counter` at 10 or more schedules the win 2 s later.
// Collisions apply the mode's rules: `Challenge` fails on anything but "road", `Advanced` on the third
// hurdle knock (a cone pushed along is one knock, see HurdleKnocks), `Beginner` never. Outcomes go through
// LevelOutcomeGuard.

#include "engine/Component.h"
#include "game/core/Enumerations.h"
#include "game/core/LevelOutcomeGuard.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/Subscriptions.h"
#include "game/level/HurdleKnocks.h"

namespace engine {
class SceneObject;
class Text;
struct Material;
}  // namespace engine

namespace game {

class ParkingDetectionScript : public engine::Component {
  public:
    float counter = 0.0f;
    bool isCheckPointsComplete = false;
    engine::SceneObject* checkpoints = nullptr;
    engine::SceneObject* parking = nullptr;
    // Root of the level layouts (see LevelManager.h): group mode - 1, then layout "levelno" - 1.
    engine::SceneObject* levelManager = nullptr;
    const engine::Material* currentMaterial = nullptr;
    const engine::Material* defaultMaterial = nullptr;  // declared for the scene; no step uses it
    eModeState localModeState{};
    int hitCounts = 0;
    engine::Text* hitCountText = nullptr;
    bool isWrongWayDirection = false;
    int checkPointCounter = 0;  // declared for the scene; no step uses it

    void SetMode(eModeState modeState);

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::SceneObject& other) override;
    void onTriggerExit(engine::SceneObject& other) override;
    void onCollisionEnter(engine::SceneObject& other) override;

  private:
    void SetCheckpointTag();
    void BeginNextAttempt();
    void GameCompleteDelay(LevelOutcomeGuard::Attempt scheduledIn);
    void EnterBayVolume(engine::SceneObject& volume);
    void LeaveBayVolume(engine::SceneObject& volume);
    void TakeCheckpoint(engine::SceneObject& checkpoint);
    void EnterDirectionMarker(engine::SceneObject& marker);
    void LeaveDirectionMarker();
    void CountHurdle();
    void Fail(eFailRule rule);
    void LogCounter();
    bool BayListens() const { return isCheckPointsComplete && !isWrongWayDirection; }
    HurdleKnocks knocks_;
    Subscriptions subscriptions_;
};

}  // namespace game
