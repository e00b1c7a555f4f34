/*
 * Runs the Chartboost calls for the ad manager, which supplies the switch, the app id and
 * signature, and the log. Each public operation returns without effect when the switch is off.
 * Caching and showing use the same default location, so an interstitial cached by one can be found
 * by the other.
 */
#include "game/ads/detail/ChartboostAdapter.h"

#include "adsdk/AdKinds.h"
#include "adsdk/AdPlatform.h"
#include "game/ads/AdsManager.h"

namespace game {

bool ChartboostAdapter::enabled() const {
    // Every operation of a network that is on starts here: the network has heard the current consent
    // answer before anything else reaches it.
    if (!manager_.Enable_ChartboostAdNetwork) {
        return false;
    }
    manager_.keepInformed(adsdk::Network::Chartboost);
    return true;
}

adsdk::ChartboostSdk& ChartboostAdapter::sdk() const {
    return manager_.platform().chartboost();
}

void ChartboostAdapter::CreateChartboost() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Create Chartboost At Adsmanager");
    sdk().startWithAppId(manager_.chartboost_Android_Appid, manager_.chartboost_Android_App_Signature);
}

void ChartboostAdapter::Cache_ChartBoostAds() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Cache_ChartBoostAds At Adsmanager");
    sdk().cacheInterstitial(adsdk::CBLocation::Default());
    sdk().setAutoCacheAds(true);
}

void ChartboostAdapter::ShowChartBoost() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("ShowChartBoost At Adsmanager");
    if (sdk().hasInterstitial(adsdk::CBLocation::Default())) {
        sdk().showInterstitial(adsdk::CBLocation::Default());
        return;
    }
    // The request serves a later call; this one does not wait for it and passes the turn to AdMob
    // at once.
    sdk().cacheInterstitial(adsdk::CBLocation::Default());
    manager_.ShowInterstitial_Admob();
}

}  // namespace game
