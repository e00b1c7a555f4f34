#include <typeinfo>

#include "adsdk/SandboxPlatform.h"
#include "engine/scenefile/JsonReader.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/ads/AdsConfig.h"

namespace fuzz {

Problem adsConfig(std::string_view input) {
    try {
        // As AdsConfig::load reads a file, without the environment's key.
        nlohmann::json document;
        try {
            document = engine::parseJson(std::string(input), "ads-config.json");
        } catch (const engine::JsonError&) {
            return std::nullopt;
        }
        game::AdsConfig config = game::AdsConfig::parse(document, "ads-config.json", std::nullopt);
        config.createPlatform(nullptr);
    } catch (const game::AdsConfigError&) {
        // Bad data, reported with the file and key.
    } catch (const std::exception& e) {
        return std::string("ads configuration: uncaught ") + typeid(e).name() + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace fuzz
