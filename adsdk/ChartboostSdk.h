/*
 * Declares the Chartboost calls together with the locations, errors and consent values they use.
 * Ads have no objects of their own: a CBLocation names the slot in each cache, query and show
 * call. Outcomes arrive through one ChartboostEvents set per SDK, and most events carry the
 * location so that a handler can tell which slot is meant.
 */
#pragma once

// The Chartboost SDK as the game uses it: start with an app id and signature, interstitials cached and
// shown per location, automatic caching, personal-data consent, and events any component may subscribe to.

#include <optional>
#include <string>
#include <string_view>

#include "adsdk/Event.h"

namespace adsdk {

// Equality compares the name alone, so two separately built locations with the same text are the
// same slot.
struct CBLocation {
    std::string name;
    static CBLocation Default() { return {"Default"}; }
    // Returns a reference into this location, so it must not be kept longer than the location
    // itself.
    const std::string& toString() const { return name; }
    bool operator==(const CBLocation&) const = default;
};

// The order is part of the contract with the name table in ChartboostSdk.cpp: a new value needs
// its name at the same index.
enum class CBImpressionError {
    Internal,
    InternetUnavailable,
    NetworkFailure,
    NoAdFound,
    SessionNotStarted,
    ImpressionAlreadyVisible,
    InvalidLocation,
    VideoUnavailable,
};
enum class CBClickError { UriInvalid, UriUnrecognized, AgeGateFailure, NoHostActivity, Internal };
// Unknown is -1, so these values cannot serve directly as array indexes, unlike the error enums.
enum class CBPIDataUseConsent { Unknown = -1, NoBehavioral = 0, YesBehavioral = 1 };

std::string_view impressionErrorName(CBImpressionError error);
std::optional<CBImpressionError> impressionErrorNamed(std::string_view name);
std::string_view clickErrorName(CBClickError error);

// Subscribers are tied to an owner token by Event, so a component that is gone is skipped without
// having to unsubscribe.
struct ChartboostEvents {
    Event<void(bool status)> didInitialize;
    Event<void(const CBLocation&, CBImpressionError)> didFailToLoadInterstitial;
    Event<void(const CBLocation&)> didDismissInterstitial;
    Event<void(const CBLocation&)> didCloseInterstitial;
    Event<void(const CBLocation&)> didClickInterstitial;
    Event<void(const CBLocation&)> didCacheInterstitial;
    // A yes/no event: it answers true when nobody subscribed, and a single false is enough to make
    // the answer false. The remaining handlers are still called after a refusal.
    Event<bool(const CBLocation&)> shouldDisplayInterstitial;
    Event<void(const CBLocation&)> didDisplayInterstitial;
    Event<void(const CBLocation&, CBClickError)> didFailToRecordClick;
    Event<void(const CBLocation&, CBImpressionError)> didFailToLoadRewardedVideo;
    Event<void(const CBLocation&)> didDismissRewardedVideo;
    Event<void(const CBLocation&)> didCloseRewardedVideo;
    Event<void(const CBLocation&)> didClickRewardedVideo;
    Event<void(const CBLocation&)> didCacheRewardedVideo;
    Event<bool(const CBLocation&)> shouldDisplayRewardedVideo;
    Event<void(const CBLocation&, int reward)> didCompleteRewardedVideo;
    Event<void(const CBLocation&)> didDisplayRewardedVideo;
    Event<void()> didPauseClickForConfirmation;
    Event<void(const CBLocation&)> willDisplayVideo;
};

class ChartboostSdk {
  public:
    virtual ~ChartboostSdk() = default;
    virtual void startWithAppId(const std::string& appId, const std::string& appSignature) = 0;
    virtual void cacheInterstitial(const CBLocation& location) = 0;
    virtual bool hasInterstitial(const CBLocation& location) const = 0;
    virtual void showInterstitial(const CBLocation& location) = 0;
    virtual void setAutoCacheAds(bool autoCache) = 0;
    virtual void setPIDataUseConsent(CBPIDataUseConsent consent) = 0;
    // Subscribe through this reference. A copied ChartboostEvents would have its own handler
    // lists, which the SDK does not raise.
    virtual ChartboostEvents& events() = 0;
};

}  // namespace adsdk
