/*
 * Keeps the process-wide pointer to the installed platform, which it does not own, and the
 * settings object each platform carries.
 */
#include "adsdk/AdPlatform.h"

#include <nlohmann/json.hpp>

namespace adsdk {
namespace {

AdPlatform* installed = nullptr;

}  // namespace

AdPlatform::AdPlatform() : managerSettings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

AdPlatform::~AdPlatform() {
    // Destroying an older platform after a newer one was installed must leave the newer one
    // current.
    if (installed == this) {
        installed = nullptr;
    }
}

const nlohmann::json& AdPlatform::managerSettings() const {
    return *managerSettings_;
}

void AdPlatform::setManagerSettings(nlohmann::json settings) {
    *managerSettings_ = std::move(settings);
}

AdPlatform* AdPlatform::current() {
    return installed;
}

void AdPlatform::install(AdPlatform* platform) {
    installed = platform;
}

}  // namespace adsdk
