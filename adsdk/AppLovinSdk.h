#pragma once

// The AppLovin SDK as the game uses it: no zones (the default one), events delivered as texts to the
// receiver scene object it is told the name of. The SDK key reaches it from the platform configuration,
// never through these calls.

#include <string>

namespace adsdk {

// Implemented by the component that receives AppLovin's event texts.
class AppLovinEventReceiver {
  public:
    virtual ~AppLovinEventReceiver() = default;
    virtual void onAppLovinEventReceived(const std::string& event) = 0;
};

class AppLovinSdk {
  public:
    virtual ~AppLovinSdk() = default;
    virtual void setTestAdsEnabled(const std::string& enabled) = 0;  // "true"
    virtual void initializeSdk() = 0;
    // Names the scene object whose AppLovinEventReceiver component hears the events.
    virtual void setEventReceiver(const std::string& objectName) = 0;
    virtual void preloadInterstitial() = 0;
    virtual bool hasPreloadedInterstitial() const = 0;
    // Shows an interstitial only when one is preloaded.
    virtual void showInterstitial() = 0;
    virtual void loadRewardedInterstitial() = 0;
    virtual bool isIncentReady() const = 0;
    virtual void showRewardedInterstitial() = 0;
    virtual void setHasUserConsent(const std::string& consent) = 0;  // "true" or "false"
};

}  // namespace adsdk
