/*
 * Turns networks and ad formats into their names and back. Both directions read the same two
 * tables, in which the index of a name is the numeric value of its enumerator.
 */
#include "adsdk/AdKinds.h"

#include <array>

namespace adsdk {
namespace {

// The order must match the Network enum in AdKinds.h: two swapped names would still compile and
// mislabel both networks.
constexpr std::array<std::string_view, kNetworkCount> kNetworkNames{"AdMob", "Audience Network", "Unity Ads",
                                                                    "AppLovin", "Chartboost"};
constexpr std::array<std::string_view, kFormatCount> kFormatNames{"banner", "interstitial", "rewarded"};

}  // namespace

std::string_view networkName(Network network) {
    return kNetworkNames[static_cast<std::size_t>(network)];
}

std::string_view formatName(AdFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)];
}

// The match is exact: "AdMob" gives Network::AdMob, "admob" gives no value.
std::optional<Network> networkNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNetworkNames.size(); ++i) {
        if (kNetworkNames[i] == name) {
            return static_cast<Network>(i);
        }
    }
    return std::nullopt;
}

std::optional<AdFormat> formatNamed(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i) {
        if (kFormatNames[i] == name) {
            return static_cast<AdFormat>(i);
        }
    }
    return std::nullopt;
}

}  // namespace adsdk
