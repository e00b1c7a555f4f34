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

// The path with the symbolic links of its last part followed, resolved once at start: a save replaces the
// file by renaming a new one over it, which would put a plain file in the place of a link and leave the
// file behind it as it was. A link that points nowhere yet gives its target (the first save creates it);
// a loop of links stops after a bounded number of steps, and reading the path then reports it.
std::string followLinks(const std::string& path);

}  // namespace engine
