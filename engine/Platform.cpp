#include "engine/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace engine {

Platform::Platform(Log& log) : log_(log) {
    // Headless default: links are only logged.
    launcher_ = [this](const std::string& url) {
        log_.info("open url: " + url);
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
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) {
            return false;  // no spaces or control characters: they could split arguments downstream
        }
    }
    return true;
}

bool Platform::openUrl(std::string_view url) {
    if (!isSafeUrl(url)) {
        log_.error("refused to open url (only http and https are opened): " + std::string(url));
        return false;
    }
    return launcher_(std::string(url));
}

bool Platform::spawnDetached(const std::string& program, const std::string& argument) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    return true;
}

}  // namespace engine
