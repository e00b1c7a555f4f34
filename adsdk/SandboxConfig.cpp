/*
 * Fills in the sandbox's starting settings and checks the shape of an AppLovin key. Behaviours sit
 * in a table indexed by the numeric value of network, then format, so those values must stay below
 * kNetworkCount and kFormatCount. The constructor adjusts the Chartboost entries through the same
 * accessor.
 */
#include "adsdk/SandboxConfig.h"

#include <cctype>

namespace adsdk {

SandboxConfig::SandboxConfig()
    : unityPlacements{{"Banner", AdFormat::Banner},
                      {"video", AdFormat::Interstitial},
                      {"rewardedVideo", AdFormat::Rewarded}} {
    behaviour(Network::Chartboost, AdFormat::Interstitial).failure = "NoAdFound";
    behaviour(Network::Chartboost, AdFormat::Rewarded).failure = "NoAdFound";
    behaviour(Network::Chartboost, AdFormat::Banner).failure = "NoAdFound";
    cardColours.fill(kDefaultCardColour);
}

FormatBehaviour& SandboxConfig::behaviour(Network network, AdFormat format) {
    return behaviours[static_cast<std::size_t>(network)][static_cast<std::size_t>(format)];
}

const FormatBehaviour& SandboxConfig::behaviour(Network network, AdFormat format) const {
    return behaviours[static_cast<std::size_t>(network)][static_cast<std::size_t>(format)];
}

void SandboxConfig::setAll(const FormatBehaviour& b) {
    for (auto& network : behaviours) {
        for (auto& format : network) {
            // Put back after the copy, so a bulk change keeps Chartboost's NoAdFound while fill
            // rate, latency and duration are replaced.
            const std::string failure = format.failure;
            format = b;
            format.failure = failure;
        }
    }
}

bool isWellFormedAppLovinKey(const std::string& key) {
    if (key.size() != 86) {
        return false;
    }
    for (char ch : key) {
        // isalnum() is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-') {
            return false;
        }
    }
    return true;
}

}  // namespace adsdk
