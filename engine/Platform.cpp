#include "engine/Platform.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/host/Host.h"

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

void Platform::useHost(Host& host) {
    launcher_ = [this, &host](const std::string& url) { return host.openLink(url, log_); };
}

}  // namespace engine
