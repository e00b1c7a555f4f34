/*
 * Registers the menu's main components with the component registry: which members can be filled
 * from data and which methods can be called by name. The nested VehicleProperties record describes
 * its own fields, and registerMenuComponents then lists each component in turn. Keys are plain
 * text, so renaming a member leaves its key working, while a changed key breaks whatever still
 * uses the old one without a compile error.
 */
#include "game/menu/MenuComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"
#include "game/hud/SoundManager.h"
#include "game/menu/GameSettings.h"
#include "game/menu/Menu_UI_Controllers.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/PrivacySettings.h"

namespace game {

// Names the fields of one element of the vehicleProperties list registered below. A new property
// needs a line here, and also a target and a bar in SetVehiclePropertiesValue, which handles
// exactly three.
void Menu_UI_Controllers::VehicleProperties::describeFields(engine::RecordFields<VehicleProperties>& f) {
    f.field("speed", &VehicleProperties::speed)
        .field("handling", &VehicleProperties::handling)
        .field("BRAKE", &VehicleProperties::BRAKE);
}

void registerMenuComponents(engine::ComponentRegistry& r) {
    // prevState is a field as well as running state: the first panel raised pulses a zoom-out on
    // whatever panel it names, and a state with no panel skips that pulse.
    r.add<Menu_UI_Manager>("Menu_UI_Manager")
        .field("headerPanel", &Menu_UI_Manager::headerPanel)
        .field("SettingPanel", &Menu_UI_Manager::SettingPanel)
        .field("exitPanel", &Menu_UI_Manager::exitPanel)
        .field("ModePanel", &Menu_UI_Manager::ModePanel)
        .field("GaragePanel", &Menu_UI_Manager::GaragePanel)
        .field("LevelsPanel", &Menu_UI_Manager::LevelsPanel)
        .field("LoadingPanel", &Menu_UI_Manager::LoadingPanel)
        .field("splash", &Menu_UI_Manager::splash)
        .field("prevState", &Menu_UI_Manager::prevState)
        .field("scoreText", &Menu_UI_Manager::scoreText)
        .field("WatchVideoBtn", &Menu_UI_Manager::WatchVideoBtn)
        .operation("DisableSplash", &Menu_UI_Manager::DisableSplash)
        .operation("CheckRewardedVideo", &Menu_UI_Manager::CheckRewardedVideo);

    using C = Menu_UI_Controllers;
    // The operations take no argument, a bool (SettingBtn, ExitBtn) or an int (SelectLevel and the
    // two ButtonsCall methods). ModePanelButtons and GaragePanelButtons take enums and are left
    // out; their int wrappers stand in for them. The browsing state is not registered either: it
    // starts afresh with the component, while the chosen mode is static and lives outside it.
    r.add<C>("Menu_UI_Controllers")
        .field("levelsLock", &C::levelsLock)
        .field("Vehicles", &C::Vehicles)
        .field("vehiclePropertiesUi", &C::vehiclePropertiesUi)
        .field("vehicleLock", &C::vehicleLock)
        .field("Buybtn", &C::Buybtn)
        .field("vehicleprice", &C::vehicleprice)
        .field("vehicleprices", &C::vehicleprices)
        .field("vehicleProperties", &C::vehicleProperties)
        .operation("TapToPlay", &C::TapToPlay)
        .operation("SettingBtn", &C::SettingBtn)
        .operation("ExitBtn", &C::ExitBtn)
        .operation("ExitBtnYes", &C::ExitBtnYes)
        .operation("ModePanelBackBtn", &C::ModePanelBackBtn)
        .operation("ModePanelButtonsCall", &C::ModePanelButtonsCall)
        .operation("SetLevelSelectionLock", &C::SetLevelSelectionLock)
        .operation("SelectLevel", &C::SelectLevel)
        .operation("Play", &C::Play)
        .operation("PlayDaily", &C::PlayDaily)
        .operation("LevelPanelBackButtonCall", &C::LevelPanelBackButtonCall)
        .operation("PrivacyPolicy", &C::PrivacyPolicy)
        .operation("GarageBtn", &C::GarageBtn)
        .operation("GarageBackBtn", &C::GarageBackBtn)
        .operation("GaragePanelButtonsCall", &C::GaragePanelButtonsCall)
        .operation("BuyBtn", &C::BuyBtn)
        .operation("WatchVideoNow", &C::WatchVideoNow)
        .operation("VehicleDisplayDelay", &C::VehicleDisplayDelay);

    // These keys repeat the member names letter for letter, SetTransmisionNext included, so text
    // that refers to them must use the same spelling.
    r.add<GameSettings>("GameSettings")
        .field("TransmissionText", &GameSettings::TransmissionText)
        .field("SteerControlText", &GameSettings::SteerControlText)
        .field("steerText", &GameSettings::steerText)
        .field("MetricsText", &GameSettings::MetricsText)
        .field("Music", &GameSettings::Music)
        .field("Sound", &GameSettings::Sound)
        .field("GraphicsText", &GameSettings::GraphicsText)
        .field("tiltSlider", &GameSettings::tiltSlider)
        .field("checksound", &GameSettings::checksound)
        .operation("SetTransmisionNext", &GameSettings::SetTransmisionNext)
        .operation("SetSteering", &GameSettings::SetSteering)
        .operation("TiltSensitivity", &GameSettings::TiltSensitivity)
        .operation("SetMetricsNext", &GameSettings::SetMetricsNext)
        .operation("SetMusicNext", &GameSettings::SetMusicNext)
        .operation("SetSoundNext", &GameSettings::SetSoundNext)
        .operation("SetGraphicsNext", &GameSettings::SetGraphicsNext);
    // Consent has its own component here, while the PrivacyPolicy operation above goes through the
    // ad manager.
    r.add<PrivacySettings>("PrivacySettings")
        .field("consentText", &PrivacySettings::consentText)
        .field("consentDialog", &PrivacySettings::consentDialog)
        .operation("OpenConsent", &PrivacySettings::OpenConsent)
        .operation("SetConsent", &PrivacySettings::SetConsent);
}

}  // namespace game
