#pragma once

#include <memory>

#include "adsdk/UnityAdsSdk.h"
#include "engine/Routine.h"

namespace game {

class AdsManager;

// The Unity Ads operations of the ad manager: start-up (again after every ad that ends), the banner once
// its placement is ready, the interstitial video with its fall-back to AppLovin, the rewarded video.
class UnityAdsAdapter {
  public:
    explicit UnityAdsAdapter(AdsManager& manager) : manager_(manager) {}

    void InitUnityAd();
    // Polls every 0.5 s until the banner placement is ready, then places and shows the banner. Ends at
    // once when the manager is gone, and at its next poll once a hide came after `ask` (the banner ask it
    // serves: its own start, or the earlier ask whose banner failed on another network).
    engine::Routine Show_Unity_BannerWhenReady(std::weak_ptr<const void> managerAlive, unsigned ask);
    // Hiding also ends every pending poll, whichever component runs it (a fall-back started by another
    // network's failure must not show a banner inside the level).
    void Show_UnityBanner(bool isShow);
    void ShowUnityAd();
    void ShowUnity_RewardAd();
    bool Check_Unity_RewardAd();

  private:
    bool enabled() const;
    adsdk::UnityAdsSdk& sdk() const;

    AdsManager& manager_;
};

}  // namespace game
