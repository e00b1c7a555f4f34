/*
 * Reports Unity Ads callbacks through the manager's static log functions, which need no manager
 * instance. The end of an ad also leads back into the manager, if there is one, to initialise
 * Unity Ads again.
 */
#include "game/ads/UnityAdsEventListener.h"

#include <array>

#include "adsdk/AdPlatform.h"
#include "game/ads/AdsManager.h"

namespace game {
namespace {

// Pairs a placement name with its log line; a placement that matches no row is passed over
// silently.
struct ReadyLine {
    const char* placement;  // fixed texts, not the configured ids
    const char* line;
};
constexpr std::array<ReadyLine, 3> kReadyLines{{
    {"rewardedVideo", "Unity rewarded video is ready"},
    {"Banner", "Unity Banner Ad is ready"},
    {"video", "Unity video Ad is ready"},
}};

}  // namespace

void UnityAdsEventListener::OnUnityAdsReady(const std::string& placementId) {
    for (const auto& row : kReadyLines) {
        if (placementId == row.placement) {
            AdsManager::debugLog(row.line);
        }
    }
}

void UnityAdsEventListener::OnUnityAdsDidFinish(const std::string& placementId, adsdk::ShowResult result) {
    if (result == adsdk::ShowResult::Failed) {
        AdsManager::debugWarning("The ad did not finish due to an error.");
    } else {
        // Failed was handled above, so a result other than Skipped is worded as finished.
        const char* what =
            result == adsdk::ShowResult::Skipped ? "Skipped unity ad : " : "Finished unity ad : ";
        AdsManager::debugLog(what + placementId +
                             " with result : " + std::string(adsdk::showResultName(result)));
    }
    // Reached after failures too. InitUnityAd itself returns early when the network is disabled.
    if (AdsManager::instance) {
        AdsManager::instance->InitUnityAd();
    }
}

void UnityAdsEventListener::OnUnityAdsDidError(const std::string& message) {
    AdsManager::debugLog("OnUnityAdsDidError : " + message);
}

void UnityAdsEventListener::OnUnityAdsDidStart(const std::string& placementId) {
    AdsManager::debugLog("OnUnityAdsDidStart : " + placementId);
}

void UnityAdsEventListener::onDestroy() {
    // Asks for the current platform instead of going through the manager, so the listener can be
    // removed even if the manager was destroyed first.
    if (auto* platform = adsdk::AdPlatform::current()) {
        platform->unityAds().removeListener(*this);
    }
}

}  // namespace game
