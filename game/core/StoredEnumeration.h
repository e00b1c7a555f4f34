#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

// A stored enumeration: an int key whose value must be one of a few ("transmision", "SteeringControlType",
// "GDPRPolicy"). A value outside them, or one stored as a float, counts as absent, so every reader of the
// key falls back to the same default instead of acting on a value that names nothing.
class StoredEnumeration {
  public:
    // The stored value when it is an int among `allowed`; none otherwise.
    static std::optional<int> Read(const engine::Preferences& prefs, std::string_view key,
                                   std::initializer_list<int> allowed);
    // The stored value, or `fallback` stored in its place when the key holds no allowed value.
    static int ReadOrStoreDefault(engine::Preferences& prefs, std::string_view key,
                                  std::initializer_list<int> allowed, int fallback);
};

}  // namespace game
