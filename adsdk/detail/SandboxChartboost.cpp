/*
 * Plays Chartboost interstitials, tracking for each location name whether an ad is cached or on
 * its way. A successful start is needed before a location can be cached; caching asks the core for
 * a fill, and showing uses the cached ad up. Results are raised on the shared events object,
 * either through later() or directly from core callbacks, and both routes first check that this
 * object still exists.
 */
#include "adsdk/detail/SandboxChartboost.h"

#include "adsdk/detail/SandboxCore.h"

namespace adsdk {
namespace {

constexpr Network kNetwork = Network::Chartboost;

const char* consentName(CBPIDataUseConsent consent) {
    switch (consent) {
        case CBPIDataUseConsent::YesBehavioral:
            return "YesBehavioral";
        case CBPIDataUseConsent::NoBehavioral:
            return "NoBehavioral";
        case CBPIDataUseConsent::Unknown:
            // No default case, so a compiler can warn when a new consent value is not handled;
            // such a value reads as "Unknown" until then.
            break;
    }
    return "Unknown";
}

}  // namespace

template <class Call>
void SandboxChartboost::later(Call call) {
    core_->after(0.0, [this, alive = std::weak_ptr<char>(life_), call] {
        if (!alive.expired()) {
            call(events_);
        }
    });
}

void SandboxChartboost::startWithAppId(const std::string& appId, const std::string& appSignature) {
    // The app signature signs the network's requests, like a secret key: the journal says only whether it
    // was given.
    core_->record(kNetwork, "startWithAppId",
                  {{"appId", appId}, {"appSignature", appSignature.empty() ? "missing" : "set"}});
    // Replaced on each call, so a later start with an empty id or signature stops further caching.
    started_ = !appId.empty() && !appSignature.empty();
    // The result is copied into the callback, so each start reports its own outcome even if
    // another follows before the drain.
    later([ok = started_](ChartboostEvents& e) { e.didInitialize.raise(ok); });
}

void SandboxChartboost::cacheInterstitial(const CBLocation& location) {
    core_->record(kNetwork, "cacheInterstitial", {{"location", location.toString()}});
    Cache& cache = caches_[location.name];
    // Tested before started_: a location already cached or loading raises no event at all.
    if (cache.cached || cache.caching) {
        return;
    }
    if (!started_) {
        later([location](ChartboostEvents& e) {
            e.didFailToLoadInterstitial.raise(location, CBImpressionError::SessionNotStarted);
        });
        return;
    }
    cache.caching = true;
    core_->load(
        kNetwork, AdFormat::Interstitial,
        [this, alive = std::weak_ptr<char>(life_), location](bool filled, const std::string& failure) {
            if (alive.expired()) {
                return;
            }
            Cache& c = caches_[location.name];
            c.caching = false;
            // Both flags are settled before the event, so a handler can query the location or ask
            // for it again straight away.
            c.cached = filled;
            if (filled) {
                events_.didCacheInterstitial.raise(location);
            } else {
                // A failure text that names no known error is reported as NoAdFound.
                events_.didFailToLoadInterstitial.raise(
                    location, impressionErrorNamed(failure).value_or(CBImpressionError::NoAdFound));
            }
        });
}

bool SandboxChartboost::hasInterstitial(const CBLocation& location) const {
    // find() rather than operator[], which would insert an entry and cannot be used in a const
    // method.
    auto it = caches_.find(location.name);
    return it != caches_.end() && it->second.cached;
}

void SandboxChartboost::showInterstitial(const CBLocation& location) {
    core_->record(kNetwork, "showInterstitial", {{"location", location.toString()}});
    if (!hasInterstitial(location)) {
        later([location](ChartboostEvents& e) {
            e.didFailToLoadInterstitial.raise(location, CBImpressionError::NoAdFound);
        });
        return;
    }
    // Raised at once, not queued, because the answer is needed here. A refusal leaves the ad
    // cached for a later show.
    if (!events_.shouldDisplayInterstitial.raise(location)) {
        return;
    }
    caches_[location.name].cached = false;
    later([location](ChartboostEvents& e) { e.didDisplayInterstitial.raise(location); });
    core_->present(kNetwork, AdFormat::Interstitial,
                   [this, alive = std::weak_ptr<char>(life_), location](bool) {
                       if (alive.expired()) {
                           return;
                       }
                       events_.didDismissInterstitial.raise(location);
                       events_.didCloseInterstitial.raise(location);
                       // Read at close time, so a change made while the ad is showing counts. If a
                       // close handler has already requested this location, the caching flag stops
                       // a second load.
                       if (autoCache_) {
                           cacheInterstitial(location);
                       }
                   });
}

void SandboxChartboost::setAutoCacheAds(bool autoCache) {
    core_->record(kNetwork, "setAutoCacheAds", {{"autoCache", autoCache ? "true" : "false"}});
    autoCache_ = autoCache;
}

void SandboxChartboost::setPIDataUseConsent(CBPIDataUseConsent consent) {
    core_->record(kNetwork, "setPIDataUseConsent", {{"consent", consentName(consent)}});
}

}  // namespace adsdk
