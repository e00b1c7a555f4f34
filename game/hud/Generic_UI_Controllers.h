#pragma once

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

// Handlers of the level scene's buttons (pause, restart, replay, next level, menu, objective OK, rate-us,
// continue offer, sliding panel) and the back key's pause toggle. Hides the banner when the level starts.
class Generic_UI_Controllers : public engine::Component {
  public:
    void onStart() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

    void GamePause(bool isPause);
    void GameRestart();
    void GameRestartLevelComplete();
    void NextLevel();
    void MainMenu();
    void ObjectiveOk();
    void RateUs();
    void RateUsOk();
    void RateUsLater();
    void WatchVideoBtn();
    void CrashedDialogeBack();
    void SteeringBtn(engine::SceneObject* btn);

    bool pausedNow() const { return isPausenow; }

  private:
    void click();
    void resume();  // every way out of a frozen state sets the time scale back to 1 first
    void resumeUnlessHeld();

    bool isPausenow = false;
    bool temp = false;  // the sliding panel: open while true
};

}  // namespace game
