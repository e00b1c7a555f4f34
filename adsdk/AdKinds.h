#pragma once

#include <optional>
#include <string_view>

namespace adsdk {

enum class Network { AdMob, AudienceNetwork, UnityAds, AppLovin, Chartboost };
enum class AdFormat { Banner, Interstitial, Rewarded };

inline constexpr int kNetworkCount = 5;
inline constexpr int kFormatCount = 3;

// "AdMob", "Audience Network", "Unity Ads", "AppLovin", "Chartboost".
std::string_view networkName(Network network);
// "banner", "interstitial", "rewarded".
std::string_view formatName(AdFormat format);
std::optional<Network> networkNamed(std::string_view name);
std::optional<AdFormat> formatNamed(std::string_view name);

}  // namespace adsdk
