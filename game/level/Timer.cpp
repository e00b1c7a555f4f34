#include "game/level/Timer.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Countdown.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/LevelOutcomeGuard.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/StoredChoice.h"

namespace game {

int& Timer::min = Countdown::minutes;
float& Timer::sec = Countdown::seconds;

void Timer::onEnable() {
    subscriptions_.add(PlayerAidEvents::GuideCaptionShownEvent, this, &Timer::HoldForGuide);
}

void Timer::onDisable() {
    subscriptions_.clear();
}

void Timer::HoldForGuide(bool captionShown) {
    heldByGuide_ = captionShown;
}

void Timer::onStart() {
    settime();
}

// The day's level has its limit and par in the daily offer, not in the per-level tables.
void Timer::settime() {
    if (DailyChoice::Playing()) {
        min = DailyChoice::offered.limitSeconds / 60;
        sec = static_cast<float>(DailyChoice::offered.limitSeconds % 60);
        return;
    }
    const int levelno = engine().prefs().getInt(keys::levelno, 0);
    const std::size_t levels = std::min(levelsMin.size(), levelsSec.size());
    const auto index = StoredChoice::Index(engine().log(), "levelno", levelno, 1, levels);
    min = index ? levelsMin[*index] : 0;
    sec = index ? static_cast<float>(levelsSec[*index]) : 0.0f;
}

int Timer::parSeconds(int level, bool night) const {
    if (DailyChoice::Playing()) {
        return night ? DailyChoice::offered.parNight : DailyChoice::offered.parDay;
    }
    const std::vector<int>& pars = night ? parNight : parDay;
    if (level < 1 || static_cast<std::size_t>(level) > pars.size()) {
        return 0;
    }
    return pars[static_cast<std::size_t>(level) - 1];
}

// A second is "over" once fewer than 1 remains: the minute rolls over there, and with no minute left that is
// time-up. Tested as sec < 1 rather than whole(sec) == 0, so that a frame longer than a second cannot step
// past the moment; with no minute left the seconds stop at 0 instead of counting on below it.
void Timer::onUpdate() {
    if (heldByGuide_) {
        held_ += engine().time().deltaTime;
    } else {
        sec -= engine().time().deltaTime;
        played_ += engine().time().deltaTime;
    }
    if (min == 0) {
        sec = std::max(sec, 0.0f);
    }
    if (min == 0 && sec < 1.0f && !done) {
        TimeUp();
    }
    if (sec < 1.0f && min >= 1) {
        min -= 1;
        sec = 59.0f;
    }
    ShowTime();
}

void Timer::TimeUp() {
    // After another outcome the countdown raises nothing; it tries again if a continue reopens the level.
    if (LevelOutcomeGuard::IsDecided()) {
        return;
    }
    if (controls) {
        controls->setActive(false);
    }
    LevelOutcomeGuard::Raise(object(), EventManager::GameTimeUpEvent);
    done = true;
}

// GCC 12 warns of an overlapping copy inside libstdc++ when `"0" + std::string` is inlined here (its
// bug 105329, a false positive): the warning is off for this function alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void Timer::ShowTime() {
    engine::Text* text = time ? time->getComponent<engine::Text>() : nullptr;
    if (!text) {
        return;
    }
    const int whole = static_cast<int>(sec);
    text->text = "0" + std::to_string(min) + (whole > 9 ? " : " : " : 0") + std::to_string(whole);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace game
