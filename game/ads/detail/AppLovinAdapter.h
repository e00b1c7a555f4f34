#pragma once

#include "adsdk/AppLovinSdk.h"

namespace game {

class AdsManager;

// The AppLovin operations of the ad manager: the last-resort interstitial and a rewarded video. Nothing
// happens while the network is off or inside the desktop editors.
class AppLovinAdapter {
  public:
    explicit AppLovinAdapter(AdsManager& manager) : manager_(manager) {}

    void InitApplovin();
    void InitApplovinRewardedVideo();
    void ShowAppLovin();
    void ShowApplovinRewardedVideo();
    bool Check_ApplovinRewardedVideo();
    // The player's consent answer, as has-user-consent "true" or "false".
    void setHasUserConsent(bool agreed);

    // The name of the scene object whose ApplovinCustomEvents component hears AppLovin's events.
    static constexpr const char* kReceiverObject = "ApplovinCustomEvents";

  private:
    bool active() const;
    void start();
    adsdk::AppLovinSdk& sdk() const;

    AdsManager& manager_;
};

}  // namespace game
