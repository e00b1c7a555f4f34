/*
 * Declares the AdMob calls as abstract classes, so that game code does not depend on which
 * implementation the platform supplies. AdmobSdk hands out shared ad objects; the caller
 * subscribes to an object's events, loads it with an AdmobRequest and then shows it. Results come
 * back through the events, not as return values.
 */
#pragma once

// The AdMob SDK as the game uses it: start with an application id; banners, interstitials and rewarded
// ads created per unit id, loaded with a request that carries extra key/value pairs, and events on each
// ad object.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "adsdk/Event.h"

namespace adsdk {

// The values run from 0 without gaps because SandboxAdmob::positionName uses them as indexes into
// its table of names.
enum class AdmobAdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};
// Smart banner: full screen width, height chosen by the SDK.
enum class AdmobAdSize { SmartBanner };

struct AdmobRequest {
    std::vector<std::pair<std::string, std::string>> extras;

    // Appends without looking for the key, so duplicates are kept. Returning the request itself
    // allows calls to be chained.
    AdmobRequest& addExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // The first match wins: after adding "k" as "1" and then as "2", this gives "1". A missing key
    // and a key with an empty value look the same to the caller.
    std::string extra(std::string_view key) const {
        for (const auto& [k, v] : extras) {
            if (k == key) {
                return v;
            }
        }
        return {};
    }
};

struct AdmobReward {
    double amount = 0.0;
    std::string type;
};

// Loading and showing are independent requests here. In the sandbox, show() may come before the
// load is answered, and the strip appears once both have happened.
class AdmobBannerView {
  public:
    virtual ~AdmobBannerView() = default;
    virtual void loadAd(const AdmobRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    Event<void()> OnAdLoaded;
    Event<void(const std::string& message)> OnAdFailedToLoad;
    Event<void()> OnAdOpening;
    Event<void()> OnAdClosed;
    Event<void()> OnAdLeavingApplication;
};

// Unlike the rewarded ad, this has no event for a failed show, so check isLoaded() before calling
// show().
class AdmobInterstitialAd {
  public:
    virtual ~AdmobInterstitialAd() = default;
    virtual void loadAd(const AdmobRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    Event<void()> OnAdLoaded;
    Event<void(const std::string& message)> OnAdFailedToLoad;
    Event<void()> OnAdOpening;
    Event<void()> OnAdClosed;
    Event<void()> OnAdLeavingApplication;
};

class AdmobRewardedAd {
  public:
    virtual ~AdmobRewardedAd() = default;
    virtual void loadAd(const AdmobRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    Event<void()> OnAdLoaded;
    Event<void(const std::string& message)> OnAdFailedToLoad;
    Event<void()> OnAdOpening;
    Event<void(const std::string& message)> OnAdFailedToShow;
    // The sandbox raises this before OnAdClosed, and only when the ad was completed; a close alone
    // does not mean a reward.
    Event<void(const AdmobReward& reward)> OnUserEarnedReward;
    Event<void()> OnAdClosed;
};

class AdmobSdk {
  public:
    virtual ~AdmobSdk() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<AdmobBannerView> createBanner(const std::string& unitId, AdmobAdSize size,
                                                          AdmobAdPosition position) = 0;
    virtual std::shared_ptr<AdmobInterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<AdmobRewardedAd> createRewardedAd(const std::string& unitId) = 0;
};

}  // namespace adsdk
