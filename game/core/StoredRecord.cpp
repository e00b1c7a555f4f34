#include "game/core/StoredRecord.h"

#include <cmath>

#include "engine/prefs/Preferences.h"
#include "game/core/RecordKeys.h"

namespace game {

std::optional<int> StoredRecord::Stars(const engine::Preferences& prefs, bool night, int level) {
    const auto it = prefs.values().find(keys::starsKey(night, level));
    if (it == prefs.values().end() || it->second.kind != engine::PreferenceValue::Kind::Int) {
        return std::nullopt;
    }
    const int stars = it->second.intValue;
    return stars >= 1 && stars <= kMostStars ? std::optional<int>(stars) : std::nullopt;
}

std::optional<float> StoredRecord::BestSeconds(const engine::Preferences& prefs, bool night, int level) {
    const auto it = prefs.values().find(keys::bestTimeKey(night, level));
    if (it == prefs.values().end() || it->second.kind != engine::PreferenceValue::Kind::Float) {
        return std::nullopt;
    }
    const float seconds = it->second.floatValue;
    return std::isfinite(seconds) && seconds > 0.0f && seconds <= kLongestSeconds
               ? std::optional<float>(seconds)
               : std::nullopt;
}

}  // namespace game
