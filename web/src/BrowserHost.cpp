#include "web/src/BrowserHost.h"

#include "engine/prefs/PreferencesPath.h"
#include "web/src/BrowserStorage.h"

// browser.js
extern "C" int curbside_open_link(const char* url);

namespace web {

std::optional<std::string> BrowserHost::preferencesPath() const {
    return engine::defaultPreferencesPath().value_or("/home/web_user/preferences.txt");
}

std::unique_ptr<engine::PreferencesBacking> BrowserHost::keepPreferences(
    std::unique_ptr<engine::PreferencesBacking> file) {
    return std::make_unique<BrowserStorage>(std::move(file));
}

bool BrowserHost::openLink(const std::string& url, engine::Log& /*log*/) {
    return curbside_open_link(url.c_str()) != 0;
}

}  // namespace web
