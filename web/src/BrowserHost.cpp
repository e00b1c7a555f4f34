#include "web/src/BrowserHost.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/prefs/PreferencesPath.h"
#include "web/src/BrowserShelf.h"
#include "web/src/BrowserStorage.h"

// browser.js
extern "C" int curbside_open_link(const char* url);

namespace web {
namespace {

constexpr float kStandardGravity = 9.80665f;

}  // namespace

std::optional<std::string> BrowserHost::preferencesPath() const {
    return engine::defaultPreferencesPath().value_or("/home/web_user/preferences.txt");
}

std::unique_ptr<engine::PreferencesBacking> BrowserHost::keepPreferences(
    std::unique_ptr<engine::PreferencesBacking> file) {
    return std::make_unique<BrowserStorage>(std::move(file));
}

std::unique_ptr<engine::FileShelf> BrowserHost::keepShelf(std::unique_ptr<engine::FileShelf> folder) {
    return std::make_unique<BrowserShelf>(std::move(folder));
}

bool BrowserHost::openLink(const std::string& url, engine::Log& /*log*/) {
    return curbside_open_link(url.c_str()) != 0;
}

engine::FontFiles BrowserHost::fontFiles() const {
    // Preloaded by the build (cmake/Web.cmake) where the desktop has them.
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

void BrowserHost::setMotion(float x, float y, float z, int screenAngleDegrees) {
    // The sensor reads in the device's portrait axes; the game wants the screen's axes as it is turned now,
    // with gravity's sign.
    const float a = static_cast<float>(screenAngleDegrees) * 3.14159265f / 180.0f;
    const float screenX = x * std::cos(a) - y * std::sin(a);
    const float screenY = x * std::sin(a) + y * std::cos(a);
    acceleration_ = glm::vec3(-screenX, -screenY, -z) / kStandardGravity;
}

}  // namespace web
