#pragma once

#include <string>

#include "adsdk/AdKinds.h"
#include "adsdk/AdmobSdk.h"

namespace game {

class AdsManager;

// The AdMob operations of the ad manager: start-up, the banner, the interstitial and the rewarded ad, each
// request carrying the consent extra "npa" and, in test mode, the published test unit ids.
class AdmobAdapter {
  public:
    explicit AdmobAdapter(AdsManager& manager) : manager_(manager) {}

    void InitializeGoogleMobileAds();
    void RequestBanner_Admob();
    void ShowAdmob_Banner();
    void HideAdmob_Banner();
    void RequestInterstitial_Admob();
    void ShowInterstitial_Admob();
    void Request_Admob_RewardAdVideo();
    void ShowAdmob_RewardAd();
    bool Check_Admob_RewardAd();

    // The interstitial in its slot reports loaded (no slot: false), whatever the enable flag says.
    bool interstitialLoaded() const;

    // The unit id of a request: the configured one, or in test mode the published test id of the format.
    std::string unitId(adsdk::AdFormat format) const;
    // A request with "npa" = "0" when consent is stored as 1, else "1"; the preference is read each time.
    adsdk::AdmobRequest request() const;

  private:
    bool enabled() const;
    adsdk::AdmobSdk& sdk() const;

    AdsManager& manager_;
};

}  // namespace game
