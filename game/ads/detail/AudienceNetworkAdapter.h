#pragma once

#include <memory>

#include "adsdk/AudienceNetworkSdk.h"

namespace game {

class AdsManager;

// The Audience Network operations of the ad manager and the callbacks it attaches to each Audience Network
// ad object: they keep the manager's loaded flags current and hand a failed banner to AdMob or Unity Ads.
class AudienceNetworkAdapter {
  public:
    explicit AudienceNetworkAdapter(AdsManager& manager, std::shared_ptr<const void> life)
        : manager_(manager), life_(std::move(life)) {}

    void LoadBanner_FB();
    void Show_Banner_FB(bool isShow);
    void LoadInterstitial_FB();
    void ShowInterstitial_FB();
    void LoadRewardedVideo_FB();
    void Show_FB_RewardedVideo();
    bool Check_FB_RewardedVideo();

  private:
    bool enabled() const;
    adsdk::AudienceNetworkSdk& sdk() const;
    void attachBannerCallbacks(const std::shared_ptr<adsdk::AudienceBannerView>& banner);
    void attachInterstitialCallbacks(const std::shared_ptr<adsdk::AudienceInterstitialAd>& ad);
    void attachRewardedCallbacks(const std::shared_ptr<adsdk::AudienceRewardedVideoAd>& ad);
    void bannerFailed(const std::shared_ptr<adsdk::AudienceBannerView>& banner, const std::string& error,
                      unsigned ask);

    AdsManager& manager_;
    std::shared_ptr<const void> life_;  // the manager's: callbacks end with it
};

}  // namespace game
