/*
 * Builds the path of the preferences file from two environment values, taking the first usable
 * one. The rule itself works on plain arguments, and defaultPreferencesPath merely feeds it the
 * process environment.
 */
#include "engine/prefs/PreferencesPath.h"

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kOrganisation = "Curbside";
constexpr std::string_view kApplication = "Curbside";
constexpr std::string_view kFileName = "preferences.txt";

// The folder without trailing slashes, so that "/" + name can follow; the root becomes empty.
std::string joinable(std::string folder) {
    // A home of "/" becomes empty, so the result starts with "/.local/share" and not with
    // "//.local/share".
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

std::optional<std::string> preferencesPathFor(const char* xdgDataHome, const char* home) {
    std::string dataHome;
    // A relative value is passed over and the home folder is tried next, as if the variable were
    // unset.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        dataHome = joinable(xdgDataHome);
    } else if (home != nullptr && home[0] != '\0') {
        dataHome = joinable(home) + "/.local/share";
    } else {
        return std::nullopt;
    }
    return dataHome + "/" + std::string(kOrganisation) + "/" + std::string(kApplication) + "/" +
           std::string(kFileName);
}

std::optional<std::string> defaultPreferencesPath() {
    return preferencesPathFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine
