#include "engine/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "engine/Log.h"
#include "engine/Printable.h"

extern char** environ;

namespace engine {

Platform::Platform(Log& log) : log_(log) {
    // Headless default: links are only logged.
    launcher_ = [this](const std::string& url) {
        log_.info("open url: " + printable(url));
        return true;
    };
}

bool Platform::isSafeUrl(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() <= prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) {
        return false;
    }
    // No spaces, no control characters of any kind (C0, DEL, C1) and nothing that is not UTF-8: they could
    // split arguments downstream or act on a terminal that shows the link.
    for (std::size_t i = 0; i < url.size();) {
        const std::size_t length = plainCharacterLength(url.substr(i));
        if (length == 0 || url[i] == ' ') {
            return false;
        }
        i += length;
    }
    return true;
}

bool Platform::openUrl(std::string_view url) {
    if (!isSafeUrl(url)) {
        log_.error("refused to open url (only http and https are opened): " + printable(url));
        return false;
    }
    return launcher_(std::string(url));
}

void Platform::useDesktopOpener() {
    launcher_ = [this](const std::string& url) {
        if (!spawnDetached("xdg-open", url)) {
            log_.error("cannot open url " + url + ": the desktop's opener xdg-open cannot be started");
            return false;
        }
        log_.info("open url: " + printable(url));
        return true;
    };
}

bool Platform::spawnDetached(const std::string& program, const std::string& argument) {
    reapOpeners();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the browser it starts outlives the game and ignores the game's terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        return false;
    }
    openers_.push_back(pid);
    return true;
}

void Platform::reapOpeners() {
    std::erase_if(openers_, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
