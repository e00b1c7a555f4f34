#include "game/menu/Menu_UI_Manager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsManager.h"
#include "game/core/Menu_EventManager.h"
#include "game/core/PreferenceKeys.h"

namespace game {
namespace {

constexpr float kPulseSeconds = 0.2f;
constexpr const char* kCashPrefix = "$   :   ";

}  // namespace

// Panel table: the loading panel is entered without a pulse; states without a panel do nothing.
const Menu_UI_Manager::PanelEntry Menu_UI_Manager::kPanels[] = {
    {eMenuPanelState::ModeSelectionPanel, &Menu_UI_Manager::ModePanel, true},
    {eMenuPanelState::GaragePanel, &Menu_UI_Manager::GaragePanel, true},
    {eMenuPanelState::SettingPanel, &Menu_UI_Manager::SettingPanel, true},
    {eMenuPanelState::LevelSelectionPanel, &Menu_UI_Manager::LevelsPanel, true},
    {eMenuPanelState::HeaderPanel, &Menu_UI_Manager::headerPanel, true},
    {eMenuPanelState::LoadingPanel, &Menu_UI_Manager::LoadingPanel, false},
    {eMenuPanelState::ExitPanel, &Menu_UI_Manager::exitPanel, true},
};

void Menu_UI_Manager::onEnable() {
    subscriptions_.add(Menu_EventManager::CurrentPanelStateEvent, this, &Menu_UI_Manager::CurrentPanel);
    subscriptions_.add(Menu_EventManager::SetScoreEvent, this, &Menu_UI_Manager::SetScore);
}

void Menu_UI_Manager::onDisable() {
    subscriptions_.clear();
}

void Menu_UI_Manager::onStart() {
    CheckRewardedVideo();
}

// The back key acts on the exit dialog as the player sees it: a shown dialog closes, a hidden one opens.
void Menu_UI_Manager::onUpdate() {
    if (!engine().input().backPressedThisFrame() || !exitPanel) {
        return;
    }
    if (ExitDialogShown()) {
        CloseExitDialog();
    } else {
        OpenExitDialog();
    }
}

// Active is not enough: a dialog left through the state machine stays active, zoomed out to nothing.
bool Menu_UI_Manager::ExitDialogShown() const {
    const auto* anim = exitPanel->getComponent<engine::Animator>();
    return exitPanel->activeSelf() && !(anim && anim->currentState() == "zoomout");
}

// Opened by the back key directly: no signal, no pulse, prevState unchanged. A zoomed-out dialog is shown
// afresh, at rest.
void Menu_UI_Manager::OpenExitDialog() {
    if (exitPanel->activeSelf()) {
        exitPanel->setActive(false);
    }
    exitPanel->setActive(true);
    exitOpenedByBack_ = true;
    if (!exitADOnce) {
        exitADOnce = true;
        if (AdsManager* ads = AdsManager::instance) {
            ads->ShowAppLovin();
        }
    }
}

engine::SceneObject* Menu_UI_Manager::panelOf(eMenuPanelState state, bool* pulseOnEnter) const {
    for (const PanelEntry& entry : kPanels) {
        if (entry.state == state) {
            if (pulseOnEnter) {
                *pulseOnEnter = entry.pulseOnEnter;
            }
            return this->*entry.panel;
        }
    }
    return nullptr;
}

void Menu_UI_Manager::pulse(engine::SceneObject& panel, bool zoomout) {
    if (engine::Animator* anim = panel.getComponent<engine::Animator>()) {
        anim->setBool(zoomout ? "zoomout" : "zoomin", true);
        startRoutine(resetAnim(zoomout, anim));
    }
}

engine::Routine Menu_UI_Manager::resetAnim(bool iszoomout, engine::Animator* anim) {
    co_await engine::WaitSeconds{kPulseSeconds};
    anim->setBool(iszoomout ? "zoomout" : "zoomin", false);
}

// A dialog the back key opened goes the way it came; one entered through the state machine is left for the
// state raised before it, as its NO button does.
void Menu_UI_Manager::CloseExitDialog() {
    if (exitOpenedByBack_) {
        exitOpenedByBack_ = false;
        exitPanel->setActive(false);
    } else {
        CurrentPanel(stateBeforeExit_);
    }
}

void Menu_UI_Manager::ResetPreviousState() {
    if (engine::SceneObject* panel = panelOf(prevState)) {
        pulse(*panel, true);
    }
}

void Menu_UI_Manager::CurrentPanel(eMenuPanelState currentState) {
    // Any other panel raised (the dialog's NO among them) closes an exit dialog the back key opened.
    if (exitOpenedByBack_ && currentState != eMenuPanelState::ExitPanel && exitPanel) {
        exitOpenedByBack_ = false;
        exitPanel->setActive(false);
    }
    if (currentState == eMenuPanelState::ExitPanel) {
        stateBeforeExit_ = prevState;
    }
    ResetPreviousState();
    bool pulseOnEnter = false;
    if (engine::SceneObject* panel = panelOf(currentState, &pulseOnEnter)) {
        panel->setActive(true);
        if (pulseOnEnter) {
            pulse(*panel, false);
        }
    }
    prevState = currentState;
}

// Cash reads 0 when never stored, as every purchase and reward counts it.
void Menu_UI_Manager::SetScore() {
    for (engine::Text* text : scoreText) {
        if (text) {
            text->text = kCashPrefix + std::to_string(engine().prefs().getInt(keys::cash, 0));
        }
    }
}

void Menu_UI_Manager::CheckRewardedVideo() {
    AdsManager* ads = AdsManager::instance;
    const bool available = ads && ads->CheckRewardedVideoIsAvailable();
    for (engine::SceneObject* button : WatchVideoBtn) {
        if (button) {
            button->setActive(available);
        }
    }
}

void Menu_UI_Manager::DisableSplash() {
    if (splash) {
        splash->setActive(false);
    }
}

}  // namespace game
