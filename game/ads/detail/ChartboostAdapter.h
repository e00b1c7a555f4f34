#pragma once

#include "adsdk/ChartboostSdk.h"

namespace game {

class AdsManager;

// The Chartboost operations of the ad manager: start-up, caching and the pause interstitial, which falls
// back to AdMob (and through it to AppLovin) when nothing is cached.
class ChartboostAdapter {
  public:
    explicit ChartboostAdapter(AdsManager& manager) : manager_(manager) {}

    void CreateChartboost();
    void Cache_ChartBoostAds();
    void ShowChartBoost();

  private:
    bool enabled() const;
    adsdk::ChartboostSdk& sdk() const;

    AdsManager& manager_;
};

}  // namespace game
