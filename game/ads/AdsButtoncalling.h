#pragma once

#include "engine/Component.h"

namespace game {

// The ad test panel: each operation, bound to a control of a test screen, forwards to one operation of the
// live ad manager (nothing happens without one). It holds no state and does nothing when it starts.
class AdsButtoncalling : public engine::Component {
  public:
    void HideBanner();
    void ShowBanner();
    void ShowAdmobBanner();
    void ShowFBBanner();
    // Runs the Unity Ads banner routine on this panel: it stops when the panel's scene goes.
    void ShowUnityBanner();
    void ShowInterstitial();
    void showfbinterstitial();
    void ShowUnityAd();
    void ShowApplovin();
    void ShowChartBoost();
    void ShowRewardeAd();
    void ShowFB_RewardedVideo();
    void ShowUnityRewardeAd();
    void ShowApplovinRewardeAd();

    // Invert the manager's network switches; a network already started stays started.
    void OnAdmobToggle();
    void OnFacebookToggle();
    void OnUnityToggle();
    void OnApplovinToggle();
    void OnChartboostToggle();

    // Load the scene after or before the active one in the build order; outside the build list, nothing.
    void NextScene();
    void PrevScene();

  private:
    void loadRelative(int step);
};

}  // namespace game
