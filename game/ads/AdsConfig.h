#pragma once

// The ads configuration file (`--ads-config FILE`):
//
//   { "AdsManager": { "<setting>": value, ... },          ad manager settings, by field name
//     "sandbox": { "seed": 7,
//                  "networks": { "AdMob": { "banner": { "fillRate": 0.9, "loadLatency": 0.8,
//                                                       "failure": "No fill", "duration": 0 },
//                                           "interstitial": {...}, "rewarded": {...} }, ... },
//                  "unityPlacements": { "Banner": "banner", "video": "interstitial", ... },
//                  "unityDefaultPlacement": "video" } }
//
// The AppLovin SDK key is the setting "applovinAndroidKey" or, over it, the environment variable
// CURBSIDE_APPLOVIN_SDK_KEY. It is checked for its form and never written into any message.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "adsdk/SandboxConfig.h"

namespace adsdk {
class SandboxPlatform;
}
namespace engine {
class Engine;
class JsonPlaces;
}  // namespace engine

namespace game {

// One clear line: the file (or variable), the key, and what is wrong.
class AdsConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AdsConfig {
  public:
    static constexpr const char* kSdkKeyVariable = "CURBSIDE_APPLOVIN_SDK_KEY";

    // Reads and checks `path`; the key variable is read from the environment. Throws AdsConfigError.
    static AdsConfig load(const std::string& path);
    // As load, but nothing when no file is at the path; any other file there must be a good configuration.
    static std::optional<AdsConfig> loadIfPresent(const std::string& path);
    // Checks an already parsed document; `environmentKey` is the variable's value when it is set. With the
    // document's `places`, messages name the line and column.
    static AdsConfig parse(const nlohmann::json& document, const std::string& file,
                           const std::optional<std::string>& environmentKey,
                           const engine::JsonPlaces* places = nullptr);

    // The sandbox networks of this configuration, carrying the manager settings. Install it with
    // adsdk::AdPlatform::install before the start-up scene loads, and keep it until the engine is gone.
    std::unique_ptr<adsdk::SandboxPlatform> createPlatform(engine::Engine* engine) const;

    nlohmann::json managerSettings = nlohmann::json::object();
    adsdk::SandboxConfig sandbox;
    // About the file, one line each (a name given twice); the configuration is read all the same.
    std::vector<std::string> warnings;
};

}  // namespace game
