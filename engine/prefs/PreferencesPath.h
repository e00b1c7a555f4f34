#pragma once

#include <optional>
#include <string>

namespace engine {

// The default preferences file in the per-user data folder:
// "$XDG_DATA_HOME/Curbside/Curbside/preferences.txt", or
// "$HOME/.local/share/Curbside/Curbside/preferences.txt" when XDG_DATA_HOME is unset, empty or not an
// absolute path. Nothing when HOME is unset or empty too.
std::optional<std::string> defaultPreferencesPath();

// The same rule over given variable values (null for unset).
std::optional<std::string> preferencesPathFor(const char* xdgDataHome, const char* home);

}  // namespace engine
