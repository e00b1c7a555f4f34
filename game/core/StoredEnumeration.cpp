/*
 * Looks up an int preference and accepts it only if the caller's list contains it; the storing
 * variant runs that same check first and writes its fallback when nothing passes.
 */
#include "game/core/StoredEnumeration.h"

#include <algorithm>

#include "engine/prefs/Preferences.h"

namespace game {

std::optional<int> StoredEnumeration::Read(const engine::Preferences& prefs, std::string_view key,
                                           std::initializer_list<int> allowed) {
    const auto it = prefs.values().find(key);
    if (it == prefs.values().end() || it->second.kind != engine::PreferenceValue::Kind::Int) {
        return std::nullopt;
    }
    const int value = it->second.intValue;
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        return std::nullopt;
    }
    return value;
}

int StoredEnumeration::ReadOrStoreDefault(engine::Preferences& prefs, std::string_view key,
                                          std::initializer_list<int> allowed, int fallback) {
    if (const auto value = Read(prefs, key, allowed)) {
        return *value;
    }
    // The fallback must itself be in the allowed list: it isn't checked here, and Read would
    // reject it next time.
    prefs.setInt(key, fallback);
    return fallback;
}

}  // namespace game
