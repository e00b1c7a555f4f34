/*
 * Binds the level's main HUD components to names in the registry, as fields that hold data or
 * references and as operations that can be invoked by name. A component may have either kind or
 * both, and a member not listed here isn't reachable through its registration.
 */
#include "game/hud/HudComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"
#include "game/hud/FPSDisplay.h"
#include "game/hud/Generic_UI_Controllers.h"
#include "game/hud/SoundManager.h"
#include "game/hud/UIManager.h"

namespace game {

void registerHudComponents(engine::ComponentRegistry& r) {
    // The odd spellings, such as "ObjectiveDialoge", are part of the names: correcting one here
    // alone would part it from data written with the old string.
    r.add<UIManager>("UIManager")
        .field("EngineOnButton", &UIManager::EngineOnButton)
        .field("BrakeButton", &UIManager::BrakeButton)
        .field("HandBrakeButton", &UIManager::HandBrakeButton)
        .field("gearBox", &UIManager::gearBox)
        .field("VehicleControls", &UIManager::VehicleControls)
        .field("parkingBar", &UIManager::parkingBar)
        .field("ObjectiveDialoge", &UIManager::ObjectiveDialoge)
        .field("objectiveDialogeText", &UIManager::objectiveDialogeText)
        .field("PauseDialoge", &UIManager::PauseDialoge)
        .field("GameCompleteDialoge", &UIManager::GameCompleteDialoge)
        .field("NextLevelButton", &UIManager::NextLevelButton)
        .field("levelCompleteRewardText", &UIManager::levelCompleteRewardText)
        .field("levelCompleteCashText", &UIManager::levelCompleteCashText)
        .field("levelCompleteTime", &UIManager::levelCompleteTime)
        .field("RateUsDialoge", &UIManager::RateUsDialoge)
        .field("GameFailDialoge", &UIManager::GameFailDialoge)
        .field("CrashedDialoge", &UIManager::CrashedDialoge)
        .field("TimeUpDialoge", &UIManager::TimeUpDialoge)
        .field("AnimatedScoreText", &UIManager::AnimatedScoreText)
        .field("ScoreText", &UIManager::ScoreText)
        .field("WrongWayWarning", &UIManager::WrongWayWarning);

    // Operations only, since the pause and panel flags are private run-time state. The signatures
    // differ: GamePause takes a bool, true to freeze the level and false to release it,
    // SteeringBtn takes the object whose animator it drives, and the others take nothing, so a
    // caller has to supply a matching argument.
    r.add<Generic_UI_Controllers>("Generic_UI_Controllers")
        .operation("GamePause", &Generic_UI_Controllers::GamePause)
        .operation("GameRestart", &Generic_UI_Controllers::GameRestart)
        .operation("GameRestartLevelComplete", &Generic_UI_Controllers::GameRestartLevelComplete)
        .operation("NextLevel", &Generic_UI_Controllers::NextLevel)
        .operation("MainMenu", &Generic_UI_Controllers::MainMenu)
        .operation("ObjectiveOk", &Generic_UI_Controllers::ObjectiveOk)
        .operation("RateUs", &Generic_UI_Controllers::RateUs)
        .operation("RateUsOk", &Generic_UI_Controllers::RateUsOk)
        .operation("RateUsLater", &Generic_UI_Controllers::RateUsLater)
        .operation("WatchVideoBtn", &Generic_UI_Controllers::WatchVideoBtn)
        .operation("CrashedDialogeBack", &Generic_UI_Controllers::CrashedDialogeBack)
        .operation("SteeringBtn", &Generic_UI_Controllers::SteeringBtn);

    // Has both kinds: the fields are set as data, while the two stop operations are there to be
    // called by name.
    r.add<SoundManager>("SoundManager")
        .field("backGroundMusicSource", &SoundManager::backGroundMusicSource)
        .field("generalMusicSource", &SoundManager::generalMusicSource)
        .field("clickSound", &SoundManager::clickSound)
        .field("checkPointPick", &SoundManager::checkPointPick)
        .field("GameCompleteSound", &SoundManager::GameCompleteSound)
        .operation("StopBackGroundSound", &SoundManager::StopBackGroundSound)
        .operation("StopGenericSoundSound", &SoundManager::StopGenericSoundSound);

    // Only the label is bound; the smoothed time starts at zero and moves a tenth of the way each
    // frame, so a first frame of 20 ms reads "2.0 ms (500 fps)" before the value climbs.
    r.add<FPSDisplay>("FPSDisplay").field("text", &FPSDisplay::text);
}

}  // namespace game
