#include "game/hud/UIManager.h"

#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsManager.h"
#include "game/core/Constants.h"
#include "game/core/Countdown.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/Saturating.h"

namespace game {
namespace {

constexpr float kBarStepSeconds = 0.1f;
constexpr float kBarAcceleration = 0.0001f;
constexpr float kDrainedBelow = 0.01f;
constexpr int kLastLevelWithNext = 14;  // a level above it is the last: no next level
constexpr int kRateUsEvery = 2;         // prompt when the counter reaches it (every third completion)
constexpr int kNeverPrompt = -1;

// Brake button placement per steering type: pivot, anchored position, upper and lower anchor.
struct BrakePlacement {
    eSteerControlType type;
    glm::vec2 pivot;
    glm::vec2 position;
    glm::vec2 anchor;
};
constexpr BrakePlacement kBrakePlacements[] = {
    {eSteerControlType::SteeringWheel, {1, 0}, {-203, 7}, {1, 0}},
    {eSteerControlType::SteeringButton, {1, 0}, {-203, 7}, {1, 0}},
    {eSteerControlType::SteeringTilt, {0, 0}, {50, 7}, {0, 0}},
};

// Which driving controls each transmission shows.
struct TransmissionLayout {
    eVehicleTransmitionType type;
    bool controls;
    bool gearBox;
    bool handBrake;
};
constexpr TransmissionLayout kTransmissionLayouts[] = {
    {eVehicleTransmitionType::Manual, true, true, false},
    {eVehicleTransmitionType::Automatic, true, false, true},
};

void show(engine::SceneObject* object, bool visible) {
    if (object) {
        object->setActive(visible);
    }
}

void write(engine::Text* text, std::string value) {
    if (text) {
        text->text = std::move(value);
    }
}

template <class F>
void withAds(F&& f) {
    if (AdsManager* ads = AdsManager::instance) {
        f(*ads);
    }
}

// Truncates toward zero; values beyond the integer range (a damaged store) saturate.
int truncateToInt(float x) {
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= 2147483648.0f) {
        return INT_MAX;
    }
    if (x <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(x);
}

}  // namespace

// Every handler but GameComplete, whose subscription waits for the start (see the header).
void UIManager::subscribeHandlers() {
    subscriptions_.add(EventManager::SwitchSteerControlEvent, this, &UIManager::SetSteerControlsUI);
    subscriptions_.add(EventManager::StartEngineEvent, this, &UIManager::SetEngineStartButtons);
    subscriptions_.add(EventManager::VehicleTransmitionTypeEvent, this, &UIManager::SetManualGearBox);
    subscriptions_.add(EventManager::ParkingBarActiveEvent, this, &UIManager::ActiveParkingbar);
    subscriptions_.add(EventManager::ParkingBarProgressEvent, this, &UIManager::ParkingBarProgress);
    subscriptions_.add(EventManager::SetWrongWayParking, this, &UIManager::SetWrongWayParkingWarning);
    subscriptions_.add(EventManager::SetScoreTextEvent, this, &UIManager::SetScore);
    subscriptions_.add(EventManager::ObjectiveDialogeEvent, this, &UIManager::SetObjectDialoge);
    subscriptions_.add(EventManager::GamePauseEvent, this, &UIManager::GamePause);
    subscriptions_.add(EventManager::GameFailEvent, this, &UIManager::GameFail);
    subscriptions_.add(EventManager::GameTimeUpEvent, this, &UIManager::TimeUp);
    subscriptions_.add(EventManager::ResetVehicleEvent, this, &UIManager::crashed);
    subscriptions_.add(EventManager::GameCrashedEvent, this, &UIManager::CrashedDialogeDisable);
    subscriptions_.add(EventManager::RateUSEvent, this, &UIManager::RateUs);
}

void UIManager::subscribeGameComplete() {
    subscriptions_.add(EventManager::GameCompleteEvent, this, &UIManager::GameComplete);
}

void UIManager::onEnable() {
    subscribeHandlers();
    if (started_) {
        subscribeGameComplete();
    }
}

engine::ObjectRef UIManager::objectiveDialog_;

bool UIManager::ObjectiveShown() {
    return objectiveDialog_ && objectiveDialog_->activeInHierarchy();
}

void UIManager::onStart() {
    started_ = true;
    dailyRewardDue_ = DailyChoice::RewardDue(engine().prefs());
    objectiveDialog_ = ObjectiveDialoge;
    subscribeGameComplete();
}

void UIManager::onUpdate() {
    // The objective dialog is on screen when the level starts (nothing raises it), and the game stands still
    // while it shows. The level's own start step sets the time scale to 1, so the freeze is applied once
    // every start step has run: in the first frame's update.
    if (!objectiveFreezeChecked_) {
        objectiveFreezeChecked_ = true;
        if (ObjectiveDialoge && ObjectiveDialoge->activeInHierarchy()) {
            engine().time().timeScale = 0.0f;
        }
    }
}

void UIManager::onDisable() {
    subscriptions_.clear();
}

void UIManager::SetSteerControlsUI(eSteerControlType type) {
    engine::RectLayout* layout = BrakeButton ? BrakeButton->getComponent<engine::RectLayout>() : nullptr;
    if (!layout) {
        return;
    }
    for (const BrakePlacement& p : kBrakePlacements) {
        if (p.type == type) {
            layout->pivot = p.pivot;
            layout->anchoredPosition = p.position;
            layout->anchorMax = p.anchor;
            layout->anchorMin = p.anchor;
            return;
        }
    }
}

void UIManager::SetEngineStartButtons(bool visible) {
    show(EngineOnButton, visible);
}

void UIManager::SetManualGearBox(eVehicleTransmitionType type) {
    for (const TransmissionLayout& l : kTransmissionLayouts) {
        if (l.type == type) {
            show(VehicleControls, l.controls);
            show(gearBox, l.gearBox);
            show(HandBrakeButton, l.handBrake);
            return;
        }
    }
}

void UIManager::ActiveParkingbar(bool visible) {
    show(parkingBar, visible);
}

void UIManager::SetWrongWayParkingWarning(bool visible) {
    show(WrongWayWarning, visible);
}

engine::Image* UIManager::barImage() const {
    engine::SceneObject* fill = parkingBar ? parkingBar->child(0) : nullptr;
    return fill ? fill->getComponent<engine::Image>() : nullptr;
}

// The sign gives the direction, the magnitude the target; a new target replaces a fill or drain under way.
void UIManager::ParkingBarProgress(float target) {
    value = target;
    if (isInvoking()) {
        cancelInvoke();
    }
    if (target > 0.0f) {
        invokeRepeating([this] { SmoothBarFillpos(); }, kBarStepSeconds, kBarStepSeconds);
    } else {
        value = -target;
        invokeRepeating([this] { SmoothBarFillNeg(); }, kBarStepSeconds, kBarStepSeconds);
    }
}

// The step grows by 0.0001 every time either routine runs and is never reset within the level.
void UIManager::SmoothBarFillpos() {
    smooth += kBarAcceleration;
    engine::Image* image = barImage();
    const float fill = image ? image->fillAmount : 0.0f;
    if (image && fill <= value) {
        image->setFillAmount(fill + smooth);
    } else {
        cancelInvoke();
    }
}

void UIManager::SmoothBarFillNeg() {
    smooth += kBarAcceleration;
    engine::Image* image = barImage();
    const float fill = image ? image->fillAmount : 0.0f;
    if (image && fill >= value && fill >= kDrainedBelow) {
        image->setFillAmount(fill - smooth);
    } else {
        cancelInvoke();
    }
}

void UIManager::SetScore(int points) {
    if (AnimatedScoreText) {
        write(AnimatedScoreText->getComponent<engine::Text>(), "+ " + std::to_string(points));
        if (auto* popup = AnimatedScoreText->getComponent<engine::OneShotAnimation>()) {
            popup->restart();
        }
    }
    levelScore = Saturating::Add(levelScore, points);
    write(ScoreText, std::to_string(levelScore));
}

void UIManager::SetObjectDialoge(bool visible, const std::string& text) {
    show(ObjectiveDialoge, visible);
    engine().time().timeScale = visible ? 0.0f : 1.0f;
    write(objectiveDialogeText, visible ? text : std::string());
}

void UIManager::GamePause(bool paused) {
    show(PauseDialoge, paused);
}

void UIManager::showRateUsOrCompletion() {
    const int count = engine().prefs().getInt(keys::rateuscount, 0);
    if (count < kRateUsEvery) {
        if (count != kNeverPrompt) {
            engine().prefs().setInt(keys::rateuscount, count + 1);
        }
        show(GameCompleteDialoge, true);
    } else {
        engine().prefs().setInt(keys::rateuscount, 0);
        show(RateUsDialoge, true);
    }
}

// GCC 12 warns of an overlapping copy inside libstdc++ when `"0" + std::string` is inlined here (its
// bug 105329, a false positive): the warning is off for this function alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void UIManager::showTimeLeft() {
    const int seconds = truncateToInt(Countdown::seconds);
    write(levelCompleteTime, "0" + std::to_string(Countdown::minutes) + (seconds <= 9 ? " : 0" : " : ") +
                                 std::to_string(seconds));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void UIManager::GameComplete() {
    showRateUsOrCompletion();
    // The win has advanced "levelno" already (see the header): the level just won is one below it. The
    // day's level has no next level.
    if (DailyChoice::Playing() || engine().prefs().getInt(keys::levelno, 0) > kLastLevelWithNext + 1) {
        show(NextLevelButton, false);
    }
    // 32-bit float, in this order: seconds + whole minutes, + checkpoint points, times 4, truncated.
    const float timeLeft = Countdown::seconds + static_cast<float>(60 * Countdown::minutes);
    const float sum = timeLeft + static_cast<float>(levelScore);
    levelScore = truncateToInt(sum * 4.0f);
    // The day's level pays once a day: a later win that day shows a reward of 0.
    const int paid = DailyChoice::Playing() && !dailyRewardDue_ ? 0 : levelScore;
    engine().prefs().setInt(keys::cash, Saturating::Add(engine().prefs().getInt(keys::cash, 0), paid));
    write(levelCompleteRewardText, std::to_string(paid));
    write(levelCompleteCashText, std::to_string(engine().prefs().getInt(keys::cash, 0)));
    showTimeLeft();
    withAds([](AdsManager& ads) { ads.ShowUnityAd(); });
}

void UIManager::GameFail() {
    // The video is asked about only when there is a restart point to continue from.
    AdsManager* ads = AdsManager::instance;
    if (Constants::lastCheckpoint && ads && ads->CheckRewardedVideoIsAvailable()) {
        show(CrashedDialoge, true);
        return;
    }
    show(GameFailDialoge, true);
    withAds([](AdsManager& a) { a.ShowUnityAd(); });
}

void UIManager::TimeUp() {
    show(TimeUpDialoge, true);
    withAds([](AdsManager& ads) { ads.ShowUnityAd(); });
}

void UIManager::crashed() {
    show(CrashedDialoge, false);
    Constants::GameOver = true;
    withAds([](AdsManager& ads) { ads.ShowUnityAd(); });
}

void UIManager::CrashedDialogeDisable(bool visible) {
    show(CrashedDialoge, visible);
    if (!visible) {
        show(GameFailDialoge, true);
    }
}

void UIManager::RateUs(bool visible) {
    show(RateUsDialoge, visible);
    show(GameCompleteDialoge, true);
}

}  // namespace game
