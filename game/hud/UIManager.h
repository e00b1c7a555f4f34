#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "game/core/Enumerations.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The level's heads-up display and dialogs. It never polls: it reacts to fifteen in-level signals by showing
// and hiding HUD objects, writing texts, animating the parking bar and, on a win, paying the level reward.
//
// Handler order on a win: Game_EndStatus_Manager (which advances "levelno" and adds 2500 to "cash") must run
// before GameComplete here, on every completion. Components subscribe when enabled, in scene order, so this
// component subscribes GameComplete when it starts instead (after every component of the scene was enabled),
// and on later re-enables. GameComplete then reads the won level as "levelno" - 1 (the next-level button
// hides after level 15, the last) and a cash total that includes the 2500.
class UIManager : public engine::Component {
  public:
    engine::SceneObject* EngineOnButton = nullptr;
    engine::SceneObject* BrakeButton = nullptr;  // carries a RectLayout, moved for each steering type
    engine::SceneObject* HandBrakeButton = nullptr;
    engine::SceneObject* gearBox = nullptr;
    engine::SceneObject* VehicleControls = nullptr;
    engine::SceneObject* parkingBar = nullptr;  // its first child carries the fill image
    engine::SceneObject* ObjectiveDialoge = nullptr;
    engine::Text* objectiveDialogeText = nullptr;
    engine::SceneObject* PauseDialoge = nullptr;
    engine::SceneObject* GameCompleteDialoge = nullptr;
    engine::SceneObject* NextLevelButton = nullptr;
    engine::Text* levelCompleteRewardText = nullptr;
    engine::Text* levelCompleteCashText = nullptr;
    engine::Text* levelCompleteTime = nullptr;
    engine::SceneObject* RateUsDialoge = nullptr;
    engine::SceneObject* GameFailDialoge = nullptr;
    engine::SceneObject* CrashedDialoge = nullptr;
    engine::SceneObject* TimeUpDialoge = nullptr;
    engine::SceneObject* AnimatedScoreText = nullptr;  // a Text and a OneShotAnimation
    engine::Text* ScoreText = nullptr;
    engine::SceneObject* WrongWayWarning = nullptr;

    void onEnable() override;
    void onStart() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;
    void onDisable() override;

    // Whether the objective dialog of the level in play shows: the level stands still behind it, so a
    // resume from the pause must not start it.
    static bool ObjectiveShown();

    // Read-outs for tests and tools.
    int score() const { return levelScore; }
    float barStep() const { return smooth; }

  private:
    void subscribeHandlers();
    void subscribeGameComplete();

    void SetSteerControlsUI(eSteerControlType type);
    void SetEngineStartButtons(bool show);
    void SetManualGearBox(eVehicleTransmitionType type);
    void ActiveParkingbar(bool show);
    void ParkingBarProgress(float target);
    void SetWrongWayParkingWarning(bool show);
    void SetScore(int points);
    void SetObjectDialoge(bool show, const std::string& text);
    void GamePause(bool paused);
    void GameComplete();
    void GameFail();
    void TimeUp();
    void crashed();
    void CrashedDialogeDisable(bool show);
    void RateUs(bool show);

    void SmoothBarFillpos();
    void SmoothBarFillNeg();
    engine::Image* barImage() const;
    void showRateUsOrCompletion();
    void showTimeLeft();

    static engine::ObjectRef objectiveDialog_;  // reads as none once the level scene is gone

    float smooth = 0.0f;
    float value = 0.0f;
    std::int32_t levelScore = 0;
    bool started_ = false;
    bool dailyRewardDue_ = false;  // read at the level's start, before the win stores the day as paid
    bool objectiveFreezeChecked_ = false;
    Subscriptions subscriptions_;
};

}  // namespace game
