#include "game/hud/Generic_UI_Controllers.h"

#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsManager.h"
#include "game/core/Constants.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/LevelOutcomeGuard.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/Saturating.h"
#include "game/hud/UIManager.h"

namespace game {
namespace {

constexpr int kMenuScene = 1;

template <class F>
void withAds(F&& f) {
    if (AdsManager* ads = AdsManager::instance) {
        f(*ads);
    }
}

}  // namespace

void Generic_UI_Controllers::onStart() {
    withAds([](AdsManager& ads) { ads.HideBanner(); });
}

void Generic_UI_Controllers::onUpdate() {
    if (engine().input().backPressedThisFrame() && !Constants::GameOver) {
        GamePause(!isPausenow);
    }
}

void Generic_UI_Controllers::click() {
    EventManager::ClickSoundEvent.Raise();
}

void Generic_UI_Controllers::resume() {
    engine().time().timeScale = 1.0f;
}

// Leaving the pause or the continue offer gives the level its time back only while nothing else holds it
// still: the objective dialog shows, or the attempt has its outcome (the end dialogs stand over a frozen
// level, whichever of them shows).
void Generic_UI_Controllers::resumeUnlessHeld() {
    const bool held = UIManager::ObjectiveShown() || LevelOutcomeGuard::IsDecided();
    engine().time().timeScale = held ? 0.0f : 1.0f;
}

void Generic_UI_Controllers::GamePause(bool isPause) {
    EventManager::GamePauseEvent.Raise(isPause);
    isPausenow = isPause;
    if (isPause) {
        engine().time().timeScale = 0.0f;
        withAds([](AdsManager& ads) { ads.ShowChartBoost(); });
    } else {
        resumeUnlessHeld();
    }
    click();
}

void Generic_UI_Controllers::GameRestart() {
    click();
    resume();
    engine().reloadActiveScene();
}

void Generic_UI_Controllers::GameRestartLevelComplete() {
    click();
    resume();
    // The win already advanced "levelno": step back to replay the level just won (the day's level
    // advanced nothing).
    if (!DailyChoice::Playing()) {
        engine().prefs().setInt(keys::levelno,
                                Saturating::Add(engine().prefs().getInt(keys::levelno, 0), -1));
    }
    engine().reloadActiveScene();
}

void Generic_UI_Controllers::NextLevel() {
    click();
    resume();
    engine().reloadActiveScene();
}

void Generic_UI_Controllers::MainMenu() {
    click();
    resume();
    engine().loadScene(kMenuScene);
    withAds([](AdsManager& ads) { ads.ShowAppLovin(); });
}

void Generic_UI_Controllers::ObjectiveOk() {
    click();
    EventManager::ObjectiveDialogeEvent.Raise(false, std::string());
}

void Generic_UI_Controllers::RateUs() {
    click();
    withAds([](AdsManager& ads) { ads.RateUs(); });
}

void Generic_UI_Controllers::RateUsOk() {
    EventManager::RateUSEvent.Raise(false);
    click();
    engine().prefs().setInt(keys::rateuscount, -1);
    withAds([](AdsManager& ads) { ads.RateUs(); });
}

void Generic_UI_Controllers::RateUsLater() {
    click();
    EventManager::RateUSEvent.Raise(false);
}

void Generic_UI_Controllers::WatchVideoBtn() {
    resume();
    withAds([](AdsManager& ads) { ads.ShowRewardedVideo(); });
    // The continue happens at once, whether or not a video shows.
    EventManager::ResetVehicleEvent.Raise();
}

void Generic_UI_Controllers::CrashedDialogeBack() {
    resumeUnlessHeld();
    click();
    EventManager::GameCrashedEvent.Raise(false);
}

void Generic_UI_Controllers::SteeringBtn(engine::SceneObject* btn) {
    const bool wasOpen = temp;
    temp = !wasOpen;
    engine::Animator* animator = btn ? btn->getComponent<engine::Animator>() : nullptr;
    if (!animator) {
        return;
    }
    animator->setBool(wasOpen ? "open" : "close", false);
    animator->setBool(wasOpen ? "close" : "open", true);
}

}  // namespace game
