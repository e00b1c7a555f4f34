/*
 * Turns the menu's button presses into panel changes, stored choices and garage state. Button
 * numbers arrive through the two ButtonsCall methods, are cast to enums and switched on. goTo
 * raises a panel and remembers it, while raisePanel alone serves the settings and exit dialogs, so
 * closing them can return to the remembered panel. In the garage, SetVehicle must run before
 * SetVehicleLock, which reads the lock state from whichever vehicle is active. Choices reach the
 * next scene through the preferences, ChosenMode and DailyChoice.
 */
#include "game/menu/Menu_UI_Controllers.h"

#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsManager.h"
#include "game/core/ChosenMode.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/Menu_EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/Saturating.h"

namespace game {
namespace {

constexpr float kVehicleDisplayDelay = 0.2f;
constexpr float kBarStepSeconds = 0.01f;
constexpr float kBarStep = 0.01f;
constexpr int kRewardedCash = 500;

// Calls `f` on the live ad manager; without one (a scene run on its own) there are no ads.
template <class F>
void withAds(F&& f) {
    if (AdsManager* ads = AdsManager::instance) {
        f(*ads);
    }
}

std::string floatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(buffer, result.ptr);
}

}  // namespace

// A reference, not a copy: assigning to it writes ChosenMode::stored itself, which is how the
// choice outlives this component.
eModeState& Menu_UI_Controllers::modeSelectionState = ChosenMode::stored;

void Menu_UI_Controllers::onStart() {
    goTo(eMenuPanelState::HeaderPanel);
    Menu_EventManager::SetScoreEvent.Raise();
    // Only a missing level number is filled in, so an earlier choice survives a return to the
    // menu.
    if (!engine().prefs().hasKey(keys::levelno)) {
        engine().prefs().setInt(keys::levelno, 1);
    }
}

void Menu_UI_Controllers::raisePanel(eMenuPanelState state) {
    Menu_EventManager::CurrentPanelStateEvent.Raise(state);
}

void Menu_UI_Controllers::goTo(eMenuPanelState state) {
    raisePanel(state);
    lastActiveState = state;
}

void Menu_UI_Controllers::click() {
    EventManager::ClickSoundEvent.Raise();
}

// ---- Navigation ----

void Menu_UI_Controllers::TapToPlay() {
    goTo(eMenuPanelState::ModeSelectionPanel);
    click();
    withAds([](AdsManager& ads) { ads.ShowAppLovin(); });
}

void Menu_UI_Controllers::SettingBtn(bool temp) {
    // lastActiveState is left alone on opening: with the garage remembered, true raises the
    // settings and false raises the garage again. ExitBtn works the same way.
    raisePanel(temp ? eMenuPanelState::SettingPanel : lastActiveState);
    click();
}

void Menu_UI_Controllers::ExitBtn(bool temp) {
    if (temp) {
        raisePanel(eMenuPanelState::ExitPanel);
        withAds([](AdsManager& ads) { ads.ShowAppLovin(); });
    } else {
        raisePanel(lastActiveState);
    }
    click();
}

void Menu_UI_Controllers::ExitBtnYes() {
    engine().platform().quit();
    click();
}

void Menu_UI_Controllers::ModePanelBackBtn() {
    click();
    goTo(eMenuPanelState::HeaderPanel);
}

void Menu_UI_Controllers::ModePanelButtonsCall(int btnno) {
    click();
    // The enum's underlying type is int, so any number can be cast; one that matches no button
    // falls to the default case and changes nothing.
    ModePanelButtons(static_cast<eModePanelButtons>(btnno));
}

// Only the two mode buttons get past the switch; the others return before any choice is stored.
// The mode goes both to the preferences and to the run's ChosenMode, and the two must agree.
// Browsing then restarts at vehicle 0, which also becomes the stored vehicle.
void Menu_UI_Controllers::ModePanelButtons(eModePanelButtons eMdBtn) {
    int mode = 0;
    switch (eMdBtn) {
        case eModePanelButtons::DayMode:
            mode = 1;
            break;
        case eModePanelButtons::NightMode:
            mode = 2;
            break;
        case eModePanelButtons::feedback:
            withAds([](AdsManager& ads) { ads.RateUs(); });
            return;
        case eModePanelButtons::moreapps:
            withAds([](AdsManager& ads) { ads.MoreApps(); });
            return;
        default:
            return;
    }
    engine().prefs().setInt(keys::mode, mode);
    goTo(eMenuPanelState::GaragePanel);
    modeSelectionState = static_cast<eModeState>(mode);
    count = 0;
    SetVehicle(0);
    SetVehicleLock(0);
}

void Menu_UI_Controllers::SetLevelSelectionLock() {
    // Written before the loop reads the keys, so level 1 is open even when nothing has been stored
    // yet.
    engine().prefs().setInt(keys::levelLockKey(0), 1);
    if (!levelsLock) {
        return;
    }
    for (std::size_t i = 0; i < levelsLock->childCount(); ++i) {
        const bool unlocked = engine().prefs().getInt(keys::levelLockKey(static_cast<int>(i)), 0) == 1;
        levelsLock->child(i)->setActive(!unlocked);
    }
}

void Menu_UI_Controllers::SelectLevel(int levelno) {
    click();
    engine().prefs().setInt(keys::levelno, levelno);
}

void Menu_UI_Controllers::Play() {
    click();
    // The flag is static and stays true after a daily run, so a normal start has to clear it.
    DailyChoice::chosen = false;
    goTo(eMenuPanelState::LoadingPanel);
    engine().loadScene(engine().activeSceneIndex() + 1);
}

void Menu_UI_Controllers::PlayDaily() {
    click();
    // With no level offered the press still clicks, but the flag, the panel and the scene stay as
    // they were.
    if (DailyChoice::offered.date == 0) {
        return;
    }
    DailyChoice::chosen = true;
    goTo(eMenuPanelState::LoadingPanel);
    engine().loadScene(engine().activeSceneIndex() + 1);
}

void Menu_UI_Controllers::LevelPanelBackButtonCall() {
    click();
    goTo(eMenuPanelState::GaragePanel);
    // Starting from the garage hid the whole Vehicles group, so coming back must show it again.
    // The 0.2 s wait is as long as Menu_UI_Manager's zoom pulse.
    invoke([this] { VehicleDisplayDelay(); }, kVehicleDisplayDelay);
}

void Menu_UI_Controllers::PrivacyPolicy() {
    withAds([](AdsManager& ads) { ads.PrivacyPolicy(); });
}

// ---- Garage ----

void Menu_UI_Controllers::GarageBtn() {
    click();
    goTo(eMenuPanelState::GaragePanel);
}

// Leaving the garage: a vehicle display still pending from the last browse (0.2 s) would show the vehicles
// again behind the next panel. Those are this component's only delayed calls.
void Menu_UI_Controllers::cancelVehicleDisplay() {
    cancelInvoke();
}

void Menu_UI_Controllers::GarageBackBtn() {
    click();
    cancelVehicleDisplay();
    goTo(eMenuPanelState::ModeSelectionPanel);
    if (vehicleLock) {
        vehicleLock->setActive(false);
    }
}

void Menu_UI_Controllers::GaragePanelButtonsCall(int btnno) {
    click();
    GaragePanelButtons(static_cast<eGaragePanelButtons>(btnno));
}

int Menu_UI_Controllers::vehicleCount() const {
    return Vehicles ? static_cast<int>(Vehicles->childCount()) : 0;
}

void Menu_UI_Controllers::GaragePanelButtons(eGaragePanelButtons eGBtn) {
    switch (eGBtn) {
        case eGaragePanelButtons::nextVehicle:
            // Browsing wraps at both ends: with 3 vehicles, next from 2 gives 0 and prev from 0
            // gives 2. With no vehicles, prev gives -1, which SetVehicle takes as nothing to show.
            count = count + 1 >= vehicleCount() ? 0 : count + 1;
            SetVehicle(count);
            SetVehicleLock(count);
            break;
        case eGaragePanelButtons::prevVehicle:
            count = count - 1 < 0 ? vehicleCount() - 1 : count - 1;
            SetVehicle(count);
            SetVehicleLock(count);
            break;
        case eGaragePanelButtons::Play:
            // The padlock doubles as the ownership test, so SetVehicleLock must have run for the
            // vehicle now on display.
            if (vehicleLock && vehicleLock->activeSelf()) {
                return;  // the vehicle on display is not owned
            }
            cancelVehicleDisplay();
            if (Vehicles) {
                // Hides the group and not the vehicle in it, so showing the group again brings
                // back the same vehicle.
                Vehicles->setActive(false);
            }
            goTo(eMenuPanelState::LevelSelectionPanel);
            SetLevelSelectionLock();
            withAds([](AdsManager& ads) { ads.ShowInterstitial_FB(); });
            break;
        case eGaragePanelButtons::Back:
            cancelVehicleDisplay();
            if (Vehicles) {
                Vehicles->setActive(false);
            }
            if (vehicleLock) {
                vehicleLock->setActive(false);
            }
            goTo(eMenuPanelState::ModeSelectionPanel);
            break;
        default:
            break;
    }
}

void Menu_UI_Controllers::SetVehicle(int vehiclenum) {
    // The old vehicle is hidden before the new one is shown. When both are the same object, as on
    // choosing a mode again at vehicle 0, the reverse order would leave it hidden.
    if (prevSelectedVehicle) {
        prevSelectedVehicle->setActive(false);
    }
    invoke([this] { VehicleDisplayDelay(); }, kVehicleDisplayDelay);
    engine::SceneObject* shown =
        Vehicles && vehiclenum >= 0 ? Vehicles->child(static_cast<std::size_t>(vehiclenum)) : nullptr;
    if (shown) {
        shown->setActive(true);
    }
    prevSelectedVehicle = shown;
    SetVehiclePropertiesValue(vehiclenum);
    engine().prefs().setInt(keys::vehicleno, vehiclenum);
    // BuyBtn buys the vehicle at this index, so it must follow the one on display.
    prevVehicleIndex = vehiclenum;
}

void Menu_UI_Controllers::SetVehicleLock(int vehiclenum) {
    // Vehicle 0 is marked as owned before any key is read, so there is one to play with from the
    // start.
    engine().prefs().setInt(keys::vehicleLockKey(0), 1);
    for (int i = 0; i < vehicleCount(); ++i) {
        // Ownership is read for the active child, while the price comes from vehiclenum; callers
        // pass the number they have just given to SetVehicle, so the two match.
        if (!Vehicles->child(static_cast<std::size_t>(i))->activeSelf()) {
            continue;
        }
        const bool owned = engine().prefs().getInt(keys::vehicleLockKey(i), 0) == 1;
        if (Buybtn) {
            Buybtn->setActive(!owned);
        }
        if (vehicleLock) {
            vehicleLock->setActive(!owned);
        }
        if (!owned && vehicleprice && vehiclenum >= 0 &&
            vehiclenum < static_cast<int>(vehicleprices.size())) {
            vehicleprice->text = "$ " + std::to_string(vehicleprices[static_cast<std::size_t>(vehiclenum)]);
        }
    }
}

void Menu_UI_Controllers::VehicleDisplayDelay() {
    if (Vehicles) {
        Vehicles->setActive(true);
    }
}

void Menu_UI_Controllers::SetVehiclePropertiesValue(int Vno) {
    engine().log().info("vehicle Properties");
    // Ends the fills of the vehicle shown before, ahead of the early return. Otherwise old and new
    // routines would step the same bar, and the bar could run past a lower new target.
    stopAllRoutines();
    if (!vehiclePropertiesUi || Vno < 0 || Vno >= static_cast<int>(vehicleProperties.size())) {
        return;
    }
    const VehicleProperties& p = vehicleProperties[static_cast<std::size_t>(Vno)];
    const float targets[] = {p.speed, p.handling, p.BRAKE};
    engine::Image* bars[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::SceneObject* bar = vehiclePropertiesUi->child(i);
        bars[i] = bar ? bar->getComponent<engine::Image>() : nullptr;
        if (bars[i]) {
            bars[i]->setFillAmount(0.0f);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (bars[i]) {
            startRoutine(FilledBars(bars[i], targets[i]));
        }
    }
}

engine::Routine Menu_UI_Controllers::FilledBars(engine::Image* img, float value) {
    // One step of 0.01 per wait until the fill reaches or first passes the target.
    for (;;) {
        engine().log().info("fill bar : " + floatText(img->fillAmount));
        engine().log().info("Value : " + floatText(value));
        co_await engine::WaitSeconds{kBarStepSeconds};
        // A target of 0.035 takes four steps and ends near 0.04. The negated test also ends the
        // routine if the target is not a number, and a target of 0 leaves the bar empty after one
        // wait.
        if (!(img->fillAmount < value)) {
            co_return;
        }
        img->setFillAmount(img->fillAmount + kBarStep);
    }
}

void Menu_UI_Controllers::setcash() {
    Menu_EventManager::SetScoreEvent.Raise();
}

void Menu_UI_Controllers::BuyBtn() {
    click();
    if (prevVehicleIndex < 0 || prevVehicleIndex >= static_cast<int>(vehicleprices.size())) {
        return;
    }
    const int price = vehicleprices[static_cast<std::size_t>(prevVehicleIndex)];
    // Cash equal to the price is enough: 500 buys a vehicle at 500 and leaves 0.
    if (engine().prefs().getInt(keys::cash, 0) < price) {
        return;
    }
    // The price is widened before the minus sign, so negating it cannot overflow an int.
    engine().prefs().setInt(
        keys::cash, Saturating::Add(engine().prefs().getInt(keys::cash, 0), -static_cast<long long>(price)));
    // Ownership is stored before SetVehicleLock reads it back, which is what removes the padlock
    // and the buy button.
    engine().prefs().setInt(keys::vehicleLockKey(prevVehicleIndex), 1);
    setcash();
    SetVehicleLock(prevVehicleIndex);
}

void Menu_UI_Controllers::WatchVideoNow() {
    AdsManager* ads = AdsManager::instance;
    if (!ads || !ads->CheckRewardedVideoIsAvailable()) {
        return;
    }
    ads->ShowRewardedVideo();
    // Paid when the video is asked for: no network reports how it ended.
    engine().prefs().setInt(keys::cash,
                            Saturating::Add(engine().prefs().getInt(keys::cash, 0), kRewardedCash));
    // Raised after the new sum is stored, because the readouts fetch cash from the preferences and
    // the event carries no amount.
    Menu_EventManager::SetScoreEvent.Raise();
}

}  // namespace game
