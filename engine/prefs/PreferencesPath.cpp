/*
 * Works out where the preferences file lives from two environment values and resolves symbolic
 * links in the path's last part. Only defaultPreferencesPath reads the environment; the rule
 * itself takes plain pointers. Nothing here creates a file or folder, so a returned path may not
 * exist yet.
 */
#include "engine/prefs/PreferencesPath.h"

#include <cstdlib>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::string_view kOrganisation = "Curbside";
constexpr std::string_view kApplication = "Curbside";
constexpr std::string_view kFileName = "preferences.txt";

// The folder without trailing slashes, so that "/" + name can follow; the root becomes empty.
std::string joinable(std::string folder) {
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

std::optional<std::string> preferencesPathFor(const char* xdgDataHome, const char* home) {
    std::string dataHome;
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        dataHome = joinable(xdgDataHome);
    } else if (home != nullptr && home[0] != '\0') {
        // A HOME of "/" is joined as an empty string, giving "/.local/share".
        dataHome = joinable(home) + "/.local/share";
    } else {
        return std::nullopt;
    }
    return dataHome + "/" + std::string(kOrganisation) + "/" + std::string(kApplication) + "/" +
           std::string(kFileName);
}

std::string followLinks(const std::string& path) {
    constexpr int kMaxLinks = 40;  // as the system's own limit for a path
    std::string current = path;
    for (int step = 0; step < kMaxLinks; ++step) {
        struct stat info {};
        // A missing target also fails lstat, so a dangling link ends here with its target's path.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        // The spare bytes matter because readlink truncates silently: a completely filled buffer
        // is treated as cut off, and the link is left unresolved.
        std::string target(static_cast<std::size_t>(info.st_size) + 256, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return current;
        }
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = current.rfind('/');
        // A relative target counts from the link's own folder: "/a/p" pointing to "../c" becomes
        // "/a/../c".
        current = target.front() == '/' || slash == std::string::npos ? target
                                                                      : current.substr(0, slash + 1) + target;
    }
    return current;
}

std::optional<std::string> defaultPreferencesPath() {
    return preferencesPathFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine
