/*
 * Gathers through events what spoils a clean run, and on a win works out the driving time and
 * stars, merges them with the stored best and announces the result. The level and mode are fixed
 * at the start, so the win handler does not depend on whether another handler has already advanced
 * the level number. The day's level takes the same path with its own limit and keys.
 */
#include "game/level/LevelRecord.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ChosenMode.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/RecordKeys.h"
#include "game/core/StoredRecord.h"
#include "game/level/Timer.h"

namespace game {
namespace {

constexpr int kLevels = 15;
constexpr int kNightGroup = 2;  // the layout group the mode picks: 1 day, 2 and above night (clamped)

}  // namespace

// With a par of 60 s, a clean run of 60.0 s earns three stars and one of 60.1 s earns two. A par
// of 0 means there is none, so two is then the most.
int LevelRecord::EarnedStars(bool clean, float seconds, int parSeconds) {
    if (!clean) {
        return 1;
    }
    return parSeconds > 0 && seconds <= static_cast<float>(parSeconds) ? 3 : 2;
}

void LevelRecord::onEnable() {
    subscriptions_.add(EventManager::GameCompleteEvent, this, &LevelRecord::StoreWin);
    subscriptions_.add(EventManager::ResetVehicleEvent, this, &LevelRecord::CountContinue);
    subscriptions_.add(PlayerAidEvents::HurdleHitEvent, this, &LevelRecord::CountHurdleHit);
}

void LevelRecord::onDisable() {
    subscriptions_.clear();
}

// The level and mode being played, read before a win advances "levelno".
void LevelRecord::onStart() {
    level_ = engine().prefs().getInt(keys::levelno, 0);
    night_ = static_cast<int>(ChosenMode::Get()) >= kNightGroup;
}

// The number of hits is ignored: the first one already costs the clean run.
void LevelRecord::CountHurdleHit(int /*hits*/) {
    hurdleHit_ = true;
}

void LevelRecord::CountContinue() {
    continued_ = true;
}

int LevelRecord::limitSeconds() const {
    if (DailyChoice::Playing()) {
        return DailyChoice::offered.limitSeconds;
    }
    const Timer* countdown = timer ? timer->getComponent<Timer>() : nullptr;
    // Level 0 wraps round to a huge index here, so the size checks below reject it and the limit
    // becomes 0.
    const auto index = static_cast<std::size_t>(level_ - 1);
    if (!countdown || index >= countdown->levelsMin.size() || index >= countdown->levelsSec.size()) {
        return 0;
    }
    return countdown->levelsMin[index] * 60 + countdown->levelsSec[index];
}

void LevelRecord::StoreWin() {
    const bool daily = DailyChoice::Playing();
    if (!daily && (level_ < 1 || level_ > kLevels)) {
        warnAboutData("LevelRecord: level " + std::to_string(level_) + " has no record keys");
        return;
    }
    const Timer* countdown = timer ? timer->getComponent<Timer>() : nullptr;
    LevelResult result;
    result.level = daily ? 0 : level_;
    result.daily = daily ? DailyChoice::offered.date : 0;
    result.night = night_;
    // The time the countdown stood still for the guide's captions was driven all the same.
    const float left = static_cast<float>(Timer::min) * 60.0f + Timer::sec;
    const float held = countdown ? countdown->heldSeconds() : 0.0f;
    // With a limit of 150 s, 90 s left and 5 s held, the drive took 65 s. The floor of 0 covers a
    // limit that could not be read.
    result.seconds = std::max(0.0f, static_cast<float>(limitSeconds()) - left + held);
    result.parSeconds = countdown ? countdown->parSeconds(level_, night_) : 0;
    result.clean = !hurdleHit_ && !continued_;
    result.stars = EarnedStars(result.clean, result.seconds, result.parSeconds);

    engine::Preferences& prefs = engine().prefs();
    // The day's level keeps one record per date for both modes.
    const std::string starsKey = daily ? keys::dailyStarsKey(result.daily) : keys::starsKey(night_, level_);
    const std::string timeKey = daily ? keys::dailyBestKey(result.daily) : keys::bestTimeKey(night_, level_);
    // A damaged record (wrong type, out of range) is no record to keep.
    result.bestStars = std::max(result.stars, StoredRecord::StarsAt(prefs, starsKey).value_or(0));
    // An equal time is no new best, and the old value is read only when there is one.
    const std::optional<float> oldBest = StoredRecord::BestSecondsAt(prefs, timeKey);
    result.newBestTime = !oldBest || result.seconds < *oldBest;
    result.bestSeconds = result.newBestTime ? result.seconds : *oldBest;
    prefs.setInt(starsKey, result.bestStars);
    prefs.setFloat(timeKey, result.bestSeconds);
    if (daily) {
        DailyChoice::PruneRecords(prefs);
    }

    char line[96];
    std::snprintf(line, sizeof line, "stars : %d, time : %.1f s, par : %d s", result.stars, result.seconds,
                  result.parSeconds);
    engine().log().info(line);
    // Raised after both records are written, so a listener that reads the preferences finds this
    // win in them.
    PlayerAidEvents::LevelResultEvent.Raise(result);
}

}  // namespace game
