#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/scenefile/RecordFields.h"
#include "game/core/Enumerations.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The menu scene's button handlers: navigation between the main panels, the mode and level choice, and the
// garage (browse, property bars, buy, rewarded cash). It never shows a panel itself: it raises
// CurrentPanelStateEvent and Menu_UI_Manager does the rest.
class Menu_UI_Controllers : public engine::Component {
  public:
    // What each mode-panel button passes to ModePanelButtonsCall.
    enum class eModePanelButtons : int { DayMode = 1, NightMode = 2, feedback = 3, moreapps = 4 };
    // What each garage button passes to GaragePanelButtonsCall.
    enum class eGaragePanelButtons : int { nextVehicle = 1, prevVehicle = 2, Play = 3, Back = 4 };

    // Target fills of one vehicle's three property bars, each 0..1.
    struct VehicleProperties {
        float speed = 0.0f;
        float handling = 0.0f;
        float BRAKE = 0.0f;
        static void describeFields(engine::RecordFields<VehicleProperties>& f);
    };

    // The mode chosen in the menu; 0 until a mode button is pressed in this run. Outlives the menu scene:
    // it is the run's ChosenMode.
    static eModeState& modeSelectionState;

    // Navigation and level choice.
    engine::SceneObject* levelsLock = nullptr;  // child i covers the button of level i + 1
    // Garage.
    engine::SceneObject* Vehicles = nullptr;             // child i is vehicle i
    engine::SceneObject* vehiclePropertiesUi = nullptr;  // children 0, 1, 2: speed, handling, brake bars
    engine::SceneObject* vehicleLock = nullptr;
    engine::SceneObject* Buybtn = nullptr;
    engine::Text* vehicleprice = nullptr;
    std::vector<int> vehicleprices;
    std::vector<VehicleProperties> vehicleProperties;

    void onStart() override;

    // Navigation (mode and level selection).
    void TapToPlay();
    void SettingBtn(bool temp);
    void ExitBtn(bool temp);
    void ExitBtnYes();
    void ModePanelBackBtn();
    void ModePanelButtonsCall(int btnno);
    void ModePanelButtons(eModePanelButtons eMdBtn);
    void SetLevelSelectionLock();
    void SelectLevel(int levelno);
    void Play();
    // The DAILY tile: plays the day's level at once in the chosen mode (nothing while none is offered).
    void PlayDaily();
    void LevelPanelBackButtonCall();
    void PrivacyPolicy();

    // Garage.
    void GarageBtn();
    void GarageBackBtn();
    void GaragePanelButtonsCall(int btnno);
    void GaragePanelButtons(eGaragePanelButtons eGBtn);
    void BuyBtn();
    void WatchVideoNow();
    void SetVehicle(int vehiclenum);
    void SetVehicleLock(int vehiclenum);
    void VehicleDisplayDelay();

    // Read-outs for tests and tools.
    eMenuPanelState lastActive() const { return lastActiveState; }
    int browsingCursor() const { return count; }

  private:
    void raisePanel(eMenuPanelState state);
    void goTo(eMenuPanelState state);  // raise and remember as the panel to return to
    void click();
    void SetVehiclePropertiesValue(int Vno);
    engine::Routine FilledBars(engine::Image* img, float value);
    void setcash();
    void cancelVehicleDisplay();
    int vehicleCount() const;

    eMenuPanelState lastActiveState = static_cast<eMenuPanelState>(0);
    engine::SceneObject* prevSelectedVehicle = nullptr;
    int prevVehicleIndex = 0;
    int count = 0;
};

}  // namespace game
