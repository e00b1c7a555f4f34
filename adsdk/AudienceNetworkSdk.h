#pragma once

// The Audience Network SDK as the game uses it: banner views, interstitials and rewarded videos created
// per placement id, registered with a scene object, loaded, shown and disposed, with callbacks per object.

#include <memory>
#include <string>
#include <vector>

#include "adsdk/Event.h"

namespace engine {
class SceneObject;
}

namespace adsdk {

// The standard banner, 50 high.
enum class AudienceAdSize { Banner50 };
enum class AudienceBannerPosition { Custom = 0, Top = 1, Bottom = 2 };

class AudienceBannerView {
  public:
    virtual ~AudienceBannerView() = default;
    virtual void registerWithObject(const engine::SceneObject& object) = 0;
    virtual void load() = 0;
    // Shows a loaded banner.
    virtual void show(AudienceBannerPosition position) = 0;
    virtual void dispose() = 0;

    Event<void()> AdViewDidLoad;
    Event<void(const std::string& error)> AdViewDidFailWithError;
    Event<void()> AdViewWillLogImpression;
    Event<void()> AdViewDidClick;
};

class AudienceInterstitialAd {
  public:
    virtual ~AudienceInterstitialAd() = default;
    virtual void registerWithObject(const engine::SceneObject& object) = 0;
    virtual void load() = 0;
    virtual bool isValid() const = 0;
    virtual void show() = 0;
    virtual void dispose() = 0;

    Event<void()> InterstitialAdDidLoad;
    Event<void(const std::string& error)> InterstitialAdDidFailWithError;
    Event<void()> InterstitialAdWillLogImpression;
    Event<void()> InterstitialAdDidClick;
    Event<void()> InterstitialAdDidClose;
    Event<void()> InterstitialAdActivityDestroyed;
};

class AudienceRewardedVideoAd {
  public:
    virtual ~AudienceRewardedVideoAd() = default;
    virtual void registerWithObject(const engine::SceneObject& object) = 0;
    virtual void load() = 0;
    virtual bool isValid() const = 0;
    virtual void show() = 0;
    virtual void dispose() = 0;

    Event<void()> RewardedVideoAdDidLoad;
    Event<void(const std::string& error)> RewardedVideoAdDidFailWithError;
    Event<void()> RewardedVideoAdWillLogImpression;
    Event<void()> RewardedVideoAdDidClick;
    Event<void()> RewardedVideoAdDidSucceed;  // validated by the server
    Event<void()> RewardedVideoAdDidFail;     // not validated, or no answer from the server
    Event<void()> RewardedVideoAdDidClose;
    Event<void()> RewardedVideoAdActivityDestroyed;
};

class AudienceNetworkSdk {
  public:
    virtual ~AudienceNetworkSdk() = default;
    virtual std::shared_ptr<AudienceBannerView> createBannerView(const std::string& placementId,
                                                                 AudienceAdSize size) = 0;
    virtual std::shared_ptr<AudienceInterstitialAd> createInterstitial(const std::string& placementId) = 0;
    // A rewarded video without reward data (no server-side reward).
    virtual std::shared_ptr<AudienceRewardedVideoAd> createRewardedVideo(const std::string& placementId) = 0;
    // The ad settings' data-processing options, for every later request: {"LDU"} (limited data use) keeps
    // the player's data out of ad personalisation, no options lifts that. Country and state 0 let the SDK
    // place the player itself.
    virtual void setDataProcessingOptions(const std::vector<std::string>& options, int country,
                                          int state) = 0;
};

}  // namespace adsdk
