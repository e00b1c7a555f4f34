#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/Enumerations.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The menu's panel state machine: on each CurrentPanelStateEvent it leaves the panel raised last (pulses
// "zoomout" on it) and enters the requested one (activates it and pulses "zoomin"). A pulse sets the bool and
// clears it 0.2 s later; a panel left is never deactivated, its zoom-out takes it off the screen. Also keeps
// the cash readouts current, shows the watch-video buttons once at start when a rewarded video is ready,
// and lets the back key open and close the exit dialog.
class Menu_UI_Manager : public engine::Component {
  public:
    engine::SceneObject* headerPanel = nullptr;
    engine::SceneObject* SettingPanel = nullptr;
    engine::SceneObject* exitPanel = nullptr;
    engine::SceneObject* ModePanel = nullptr;
    engine::SceneObject* GaragePanel = nullptr;
    engine::SceneObject* LevelsPanel = nullptr;
    engine::SceneObject* LoadingPanel = nullptr;
    engine::SceneObject* splash = nullptr;
    eMenuPanelState prevState = static_cast<eMenuPanelState>(0);  // the state raised last; 0 none
    std::vector<engine::Text*> scoreText;                         // every cash readout
    std::vector<engine::SceneObject*> WatchVideoBtn;              // every watch-video button

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

    void DisableSplash();
    void CheckRewardedVideo();
    void ResetPreviousState();

  private:
    struct PanelEntry {
        eMenuPanelState state;
        engine::SceneObject* Menu_UI_Manager::*panel;
        bool pulseOnEnter;
    };
    static const PanelEntry kPanels[];

    void CurrentPanel(eMenuPanelState currentState);
    void SetScore();
    engine::SceneObject* panelOf(eMenuPanelState state, bool* pulseOnEnter = nullptr) const;
    void pulse(engine::SceneObject& panel, bool zoomout);
    engine::Routine resetAnim(bool iszoomout, engine::Animator* anim);
    bool ExitDialogShown() const;
    void OpenExitDialog();
    void CloseExitDialog();

    bool exitADOnce = false;
    // The exit dialog: opened by the back key (outside the state machine), and the state raised before it
    // was entered through the state machine, which the back key returns to.
    bool exitOpenedByBack_ = false;
    eMenuPanelState stateBeforeExit_ = static_cast<eMenuPanelState>(0);
    Subscriptions subscriptions_;
};

}  // namespace game
