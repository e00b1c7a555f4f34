/*
 * Drives Unity Ads for the ad manager, reading the switch, placement ids and banner position from
 * it. Nothing is kept here between calls except the reference to the manager. A banner request
 * shows a loaded banner directly or starts a coroutine that polls until one can be shown.
 */
#include "game/ads/detail/UnityAdsAdapter.h"

#include "adsdk/AdKinds.h"
#include "adsdk/AdPlatform.h"
#include "game/ads/AdsManager.h"

namespace game {

bool UnityAdsAdapter::enabled() const {
    // Every operation of a network that is on starts here: the network has heard the current consent
    // answer before anything else reaches it.
    if (!manager_.Enable_UnityAdNetwork) {
        return false;
    }
    manager_.keepInformed(adsdk::Network::UnityAds);
    return true;
}

adsdk::UnityAdsSdk& UnityAdsAdapter::sdk() const {
    return manager_.platform().unityAds();
}

void UnityAdsAdapter::InitUnityAd() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("InitUnityAd At AdsManager");
    sdk().initialize(manager_.UnityAd_AndroidId, manager_.TestAdsEnable);
}

engine::Routine UnityAdsAdapter::Show_Unity_BannerWhenReady(std::weak_ptr<const void> managerAlive,
                                                            unsigned ask) {
    // The life token is tested first: with the manager gone, enabled() would read through a
    // dangling reference.
    if (managerAlive.expired() || !enabled()) {
        co_return;
    }
    manager_.writeLog("Show_Unity_BannerWhenReady At Adsmanager");
    const std::string placement = manager_.Unity_Android_Banner_PlacementId;
    // The adapter lives as long as the manager, so it may be read once the manager is known to be alive.
    while (!managerAlive.expired() && manager_.bannerStillWanted(ask)) {
        if (sdk().isReady(placement)) {
            sdk().bannerSetPosition(static_cast<adsdk::UnityBannerPosition>(manager_.unity_BannerPosition));
            sdk().bannerShow(placement);
            co_return;
        }
        // Both loop conditions are tested again after each wait, before the SDK is used: a
        // placement ready after 1.2 s is shown at about 1.5 s, unless a hide came first.
        co_await engine::WaitSeconds{0.5f};
    }
}

void UnityAdsAdapter::Show_UnityBanner(bool isShow) {
    if (!isShow) {
        // Done before the switch is tested, so a hide withdraws pending banner asks even with
        // Unity Ads off.
        manager_.endBannerAsks();
    }
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Show_UnityBanner At Adsmanager");
    const bool loaded = sdk().bannerIsLoaded();
    if (isShow && loaded) {
        sdk().bannerShowLoaded();
    } else if (isShow) {
        manager_.startRoutine(manager_.Show_Unity_BannerWhenReady());
    } else if (loaded) {
        sdk().bannerHide(false);
    }
}

void UnityAdsAdapter::ShowUnityAd() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Show Unity Ad At Adsmanager");
    if (sdk().isReady(manager_.Unity_Android_Video_PlacementId)) {
        sdk().show(manager_.Unity_Android_Video_PlacementId);
    } else {
        // Reached only with Unity Ads on; when it is off, the method has already returned and
        // AppLovin is not asked.
        manager_.ShowAppLovin();
    }
}

void UnityAdsAdapter::ShowUnity_RewardAd() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("ShowUnity_RewardAd At Adsmanager");
    sdk().show(manager_.Unity_Android_RewardVideo_PlacementId);
}

bool UnityAdsAdapter::Check_Unity_RewardAd() {
    if (!enabled()) {
        return false;
    }
    manager_.writeLog("Check_Unity_RewardAd At Adsmanager");
    return sdk().isReady(manager_.Unity_Android_RewardVideo_PlacementId);
}

}  // namespace game
