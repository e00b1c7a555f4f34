#pragma once

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <string>

#include "adsdk/AdKinds.h"

namespace adsdk {

// A card's header colour when the configuration names none for its network.
inline constexpr glm::vec4 kDefaultCardColour{0.45f, 0.30f, 0.60f, 1.0f};

// How a sandbox network answers requests of one ad format.
struct FormatBehaviour {
    double fillRate = 1.0;     // share of requests that fill, 0 to 1
    double loadLatency = 0.5;  // unscaled seconds from a request to its answer
    std::string failure = "No fill";
    // Unscaled seconds a shown card plays before it ends by itself (a rewarded video earns its reward
    // then); 0 keeps it up until the player closes it.
    double duration = 5.0;
};

// Settings of the whole sandbox: behaviour per network and format, the random seed of the fill draws,
// the Unity Ads placements and the AppLovin SDK key.
struct SandboxConfig {
    SandboxConfig();

    FormatBehaviour& behaviour(Network network, AdFormat format);
    const FormatBehaviour& behaviour(Network network, AdFormat format) const;
    // Sets one field on every network and format (tests: "everything fills at once").
    void setAll(const FormatBehaviour& behaviour);

    std::uint32_t seed = 20240611;
    // The header colour of each network's test-ad cards and banner tags, so that a fall-back order can be
    // followed by eye; the configuration file gives each network its own.
    std::array<glm::vec4, kNetworkCount> cardColours;
    std::array<std::array<FormatBehaviour, kFormatCount>, kNetworkCount> behaviours{};
    // Unity Ads placement ids and the format each serves; the default placement is the one asked about
    // without an id.
    std::map<std::string, AdFormat, std::less<>> unityPlacements;
    std::string unityDefaultPlacement = "video";
    // Chartboost reports load failures by error name; the failure texts of its formats must name one.
    // AppLovin starts only with a well-formed key (see isWellFormedAppLovinKey).
    std::string appLovinSdkKey;
};

// 86 characters of letters, digits and '-'.
bool isWellFormedAppLovinKey(const std::string& key);

}  // namespace adsdk
