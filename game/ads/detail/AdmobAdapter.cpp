/*
 * Drives AdMob for the ad manager: the public operations do nothing while the network is switched
 * off, and otherwise log and act on the SDK. The current banner, interstitial and rewarded ad sit
 * in static slots of AdsManager, so every adapter and AdmobEvent see the same objects. A request
 * creates the ad object, puts it in its slot, calls AdmobEvent if an instance exists, and starts
 * the load last. Unit ids and the consent extra are worked out anew for each request, so changed
 * settings apply from the next request on.
 */
#include "game/ads/detail/AdmobAdapter.h"

#include <array>

#include "adsdk/AdPlatform.h"
#include "engine/Engine.h"
#include "engine/prefs/Preferences.h"
#include "game/ads/AdmobEvent.h"
#include "game/ads/AdsManager.h"
#include "game/core/PreferenceKeys.h"

namespace game {
namespace {

// Holds a pointer to the manager's field rather than its text, so the table can be constexpr while
// the configured id is still read at the time of a request.
struct UnitRow {
    adsdk::AdFormat format;
    std::string AdsManager::*configured;
    const char* testId;
};

// The ad service's published test unit ids, one per format.
constexpr std::array<UnitRow, 3> kUnits{{
    {adsdk::AdFormat::Banner, &AdsManager::AdmobBanner_Android_Id, "ca-app-pub-3940256099942544/6300978111"},
    {adsdk::AdFormat::Interstitial, &AdsManager::admob_Interstitial_AndroidId,
     "ca-app-pub-3940256099942544/1033173712"},
    {adsdk::AdFormat::Rewarded, &AdsManager::admob_Rewarded_AndroidId,
     "ca-app-pub-3940256099942544/5224354917"},
}};

}  // namespace

bool AdmobAdapter::enabled() const {
    return manager_.Enable_AdmobAdNetwork;
}

adsdk::AdmobSdk& AdmobAdapter::sdk() const {
    return manager_.platform().admob();
}

std::string AdmobAdapter::unitId(adsdk::AdFormat format) const {
    // The numeric value of the format is the index and the row's own format field is not compared.
    // The rows must therefore stand in the order of the enum, and a new format needs a row here,
    // since operator[] does not check the range.
    const UnitRow& row = kUnits[static_cast<std::size_t>(format)];
    return manager_.TestAdsEnable ? std::string(row.testId) : manager_.*row.configured;
}

adsdk::AdmobRequest AdmobAdapter::request() const {
    // The default of -1 makes a player who has not answered yet count as not agreed. A stored 1
    // gives npa "0"; a stored 0 or a missing entry gives "1".
    const bool agreed = manager_.engine().prefs().getInt(keys::GDPRPolicy, -1) == 1;
    return adsdk::AdmobRequest{}.addExtra("npa", agreed ? "0" : "1");
}

void AdmobAdapter::InitializeGoogleMobileAds() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("InitializeGoogleMobileAds At Adsmanager");
    sdk().initialize(manager_.admob_Android_appId);
}

void AdmobAdapter::RequestBanner_Admob() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("RequestBanner Admob At Adsmanager");
    const std::string unit = unitId(adsdk::AdFormat::Banner);
    // The old view is destroyed before its slot is reused, so two banners do not stay on screen
    // together.
    if (AdsManager::admob_BannerView) {
        AdsManager::admob_BannerView->destroy();
    }
    AdsManager::admob_BannerView =
        sdk().createBanner(unit, adsdk::AdmobAdSize::SmartBanner,
                           static_cast<adsdk::AdmobAdPosition>(manager_.Admob_BannerPosition));
    const adsdk::AdmobRequest req = request();
    // Called once the slot holds the new view and before loadAd, so the handlers can be attached
    // ahead of any load result.
    if (AdmobEvent::instance) {
        AdmobEvent::instance->RegisterAdmobBannerEvent();
    }
    // Shown right away: the view appears once it has loaded.
    AdsManager::admob_BannerView->loadAd(req);
    AdsManager::admob_BannerView->show();
}

// Works only on the view already in the slot. With an empty slot nothing is requested, so
// RequestBanner_Admob has to have run before.
void AdmobAdapter::ShowAdmob_Banner() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("ShowAdmob_Banner At Adsmanager");
    if (AdsManager::admob_BannerView) {
        if (AdmobEvent::instance) {
            AdmobEvent::instance->RenewBannerAsk();
        }
        AdsManager::admob_BannerView->show();
    }
}

// Keeps the view in its slot, so ShowAdmob_Banner can bring it back without a new request.
void AdmobAdapter::HideAdmob_Banner() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("HideAdmob_Banner At Adsmanager");
    if (AdsManager::admob_BannerView) {
        AdsManager::admob_BannerView->hide();
    }
}

void AdmobAdapter::RequestInterstitial_Admob() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Request Interstitial At Adsmanager");
    // The previous interstitial is only let go: it may still be on screen, and stays valid until closed.
    AdsManager::admob_Interstitial = sdk().createInterstitial(unitId(adsdk::AdFormat::Interstitial));
    const adsdk::AdmobRequest req = request();
    if (AdmobEvent::instance) {
        AdmobEvent::instance->RegisterAdmob_InterstitialEvent();
    }
    AdsManager::admob_Interstitial->loadAd(req);
}

// Without a loaded interstitial the turn passes to AppLovin instead of waiting for AdMob.
void AdmobAdapter::ShowInterstitial_Admob() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("ShowInterstitial_Admob At Adsmanager");
    if (interstitialLoaded()) {
        AdsManager::admob_Interstitial->show();
    } else {
        manager_.ShowAppLovin();
    }
    // Reached on both paths, so the next call has a fresh interstitial on its way. It must follow
    // show(), because the request replaces the object in the slot.
    RequestInterstitial_Admob();
}

void AdmobAdapter::Request_Admob_RewardAdVideo() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Request_Admob_RewardAdVideo At Adsmanager");
    AdsManager::admob_RewardAd = sdk().createRewardedAd(unitId(adsdk::AdFormat::Rewarded));
    const adsdk::AdmobRequest req = request();
    if (AdmobEvent::instance) {
        AdmobEvent::instance->RegisterAdmob_RewardAdEvent();
    }
    AdsManager::admob_RewardAd->loadAd(req);
}

// Shows a video only if one is ready. Otherwise it merely requests one, and nothing appears until
// the method is called again after the load.
void AdmobAdapter::ShowAdmob_RewardAd() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("ShowAdmob_RewardAd At Adsmanager");
    if (AdsManager::admob_RewardAd && AdsManager::admob_RewardAd->isLoaded()) {
        AdsManager::admob_RewardAd->show();
    } else {
        Request_Admob_RewardAdVideo();
    }
}

bool AdmobAdapter::Check_Admob_RewardAd() {
    if (!enabled()) {
        return false;
    }
    manager_.writeLog("Check_ShowAdmob_RewardAd At Adsmanager");
    // The slot is tested first because it is empty until the first request.
    return AdsManager::admob_RewardAd && AdsManager::admob_RewardAd->isLoaded();
}

bool AdmobAdapter::interstitialLoaded() const {
    return AdsManager::admob_Interstitial && AdsManager::admob_Interstitial->isLoaded();
}

}  // namespace game
