/*
 * Looks a record up in the preferences' value map and hands it on only when both its kind and its
 * range hold. The calls that take a level only build the key, so a key given directly meets the
 * same checks.
 */
#include "game/core/StoredRecord.h"

#include <cmath>

#include "engine/prefs/Preferences.h"
#include "game/core/RecordKeys.h"

namespace game {

std::optional<int> StoredRecord::Stars(const engine::Preferences& prefs, bool night, int level) {
    return StarsAt(prefs, keys::starsKey(night, level));
}

std::optional<float> StoredRecord::BestSeconds(const engine::Preferences& prefs, bool night, int level) {
    return BestSecondsAt(prefs, keys::bestTimeKey(night, level));
}

std::optional<int> StoredRecord::StarsAt(const engine::Preferences& prefs, std::string_view key) {
    const auto it = prefs.values().find(key);
    if (it == prefs.values().end() || it->second.kind != engine::PreferenceValue::Kind::Int) {
        return std::nullopt;
    }
    const int stars = it->second.intValue;
    // No stars is no record: 0 and 4 give none, 1 and 3 pass.
    return stars >= 1 && stars <= kMostStars ? std::optional<int>(stars) : std::nullopt;
}

std::optional<float> StoredRecord::BestSecondsAt(const engine::Preferences& prefs, std::string_view key) {
    const auto it = prefs.values().find(key);
    if (it == prefs.values().end() || it->second.kind != engine::PreferenceValue::Kind::Float) {
        return std::nullopt;
    }
    const float seconds = it->second.floatValue;
    // NaN and infinity are turned away first; 0 fails, and exactly 3600 still passes.
    return std::isfinite(seconds) && seconds > 0.0f && seconds <= kLongestSeconds
               ? std::optional<float>(seconds)
               : std::nullopt;
}

}  // namespace game
