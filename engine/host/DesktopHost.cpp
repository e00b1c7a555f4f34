/*
 * Answers the engine's questions about the platform on desktop Linux, mostly with fixed values or
 * by handing the argument straight back. Only link opening keeps state: each helper process
 * started has its pid put on a list, and finished helpers are collected before the next start and
 * at destruction.
 */
#include "engine/host/DesktopHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/prefs/FileShelf.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/prefs/PreferencesPath.h"

extern char** environ;

namespace engine {

DesktopHost::~DesktopHost() {
    reapOpeners();
}

std::optional<std::string> DesktopHost::preferencesPath() const {
    return defaultPreferencesPath();
}

std::unique_ptr<PreferencesBacking> DesktopHost::keepPreferences(std::unique_ptr<PreferencesBacking> file) {
    return file;
}

std::unique_ptr<FileShelf> DesktopHost::keepShelf(std::unique_ptr<FileShelf> folder) {
    return folder;
}

FontFiles DesktopHost::fontFiles() const {
    // Debian's fonts-dejavu-core, a dependency of the package.
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

std::optional<glm::vec3> DesktopHost::acceleration() const {
    return std::nullopt;
}

bool DesktopHost::openLink(const std::string& url, Log& log) {
    if (!spawnDetached("xdg-open", url)) {
        log.error("cannot open url " + printable(url) + ": the desktop's opener xdg-open cannot be started");
        return false;
    }
    log.info("open url: " + printable(url));
    return true;
}

bool DesktopHost::spawnDetached(const std::string& program, const std::string& argument) {
    reapOpeners();
    // posix_spawnp wants mutable char pointers ended by a null; both strings outlive the call, so
    // pointing into them is enough.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the browser it starts outlives the game and ignores the game's terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // Searches PATH and returns the error number itself. Zero means the opener started, not that
    // the link was shown.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        return false;
    }
    openers_.push_back(pid);
    return true;
}

void DesktopHost::reapOpeners() {
    // WNOHANG keeps this from blocking: 0 means still running, so the pid stays; a collected pid
    // or -1 (nothing to wait for) drops it.
    std::erase_if(openers_, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
