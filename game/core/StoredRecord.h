#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

// Reads the player's record of a level and mode ("StarsDay<N>", "BestTimeDay<N>" and the night keys). A
// value of the wrong type or outside its range (stars 1 to 3; a time above 0 and at most an hour, finite)
// counts as absent, so a damaged record is neither shown nor kept against a real win.
class StoredRecord {
  public:
    static constexpr int kMostStars = 3;
    static constexpr float kLongestSeconds = 3600.0f;

    static std::optional<int> Stars(const engine::Preferences& prefs, bool night, int level);
    static std::optional<float> BestSeconds(const engine::Preferences& prefs, bool night, int level);
    // The same checks on the record stored under `key`.
    static std::optional<int> StarsAt(const engine::Preferences& prefs, std::string_view key);
    static std::optional<float> BestSecondsAt(const engine::Preferences& prefs, std::string_view key);
};

}  // namespace game
