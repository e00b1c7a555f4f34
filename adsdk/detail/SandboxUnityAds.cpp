/*
 * Plays Unity Ads with a set of placements and a single banner. initialize() takes the placements
 * from the configuration and loads them, show() uses up a ready one, and outcomes reach the
 * registered listeners through notify(). The banner calls only change the loaded, visible and
 * position state, then let refreshBanner() bring the strip on screen into line with it.
 */
#include "adsdk/detail/SandboxUnityAds.h"

#include <algorithm>
#include <array>

#include "adsdk/detail/SandboxCore.h"

namespace adsdk {
namespace {

constexpr Network kNetwork = Network::UnityAds;

}  // namespace

SandboxUnityAds::SandboxUnityAds(std::shared_ptr<SandboxCore> core) : core_(std::move(core)) {}

std::string SandboxUnityAds::positionName(UnityBannerPosition position) {
    static const std::array<const char*, 7> kNames{
        "top-left", "top-centre", "top-right", "bottom-left", "bottom-centre", "bottom-right", "centre"};
    const auto i = static_cast<std::size_t>(position);
    // The enum value is the index, so 0 gives "top-left"; values of 7 and above fall back to
    // "bottom-centre".
    return i < kNames.size() ? kNames[i] : "bottom-centre";
}

template <class Call>
void SandboxUnityAds::notify(Call call) {
    // Queued, so listeners hear it on the frame loop whatever called into the SDK.
    core_->after(0.0, [this, alive = std::weak_ptr<char>(life_), call] {
        if (alive.expired()) {
            return;
        }
        // Iterates over a copy, because a listener may add or remove listeners from inside its
        // callback. One removed that way still hears the current event if its token is alive.
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& l : snapshot) {
            // Holding the lock for the length of the call keeps the listener's owner from going
            // away in the middle of it.
            if (auto keep = l.alive.lock()) {
                call(*l.listener);
            }
        }
    });
}

void SandboxUnityAds::initialize(const std::string& gameId, bool testMode) {
    core_->record(kNetwork, "initialize", {{"gameId", gameId}, {"testMode", testMode ? "true" : "false"}});
    initialized_ = true;
    for (const auto& [id, format] : core_->config().unityPlacements) {
        // try_emplace keeps an existing entry with its ready and loading flags, so a repeated
        // initialize() refreshes only the format.
        placements_.try_emplace(id).first->second.format = format;
    }
    for (auto& [id, placement] : placements_) {
        // On a repeated call this picks out placements with no ad and no pending request, such as
        // one that has been shown. loadPlacement() finds the id already present, so nothing is
        // inserted during the loop.
        if (!placement.ready && !placement.loading) {
            loadPlacement(id);
        }
    }
}

void SandboxUnityAds::loadPlacement(const std::string& id) {
    Placement& p = placements_[id];
    p.loading = true;
    core_->load(kNetwork, p.format,
                [this, alive = std::weak_ptr<char>(life_), id](bool filled, const std::string& failure) {
                    if (alive.expired()) {
                        return;
                    }
                    Placement& placement = placements_[id];
                    placement.loading = false;
                    placement.ready = filled;
                    if (filled) {
                        notify([id](UnityAdsListener& l) { l.OnUnityAdsReady(id); });
                    } else {
                        notify([failure](UnityAdsListener& l) { l.OnUnityAdsDidError(failure); });
                    }
                });
}

void SandboxUnityAds::addListener(UnityAdsListener& listener, std::weak_ptr<const void> alive) {
    core_->record(kNetwork, "addListener");
    // Listeners are told apart by address, so adding one twice does not make it hear events twice.
    const bool known = std::any_of(listeners_.begin(), listeners_.end(),
                                   [&listener](const Listener& l) { return l.listener == &listener; });
    if (!known) {
        listeners_.push_back({&listener, std::move(alive)});
    }
}

void SandboxUnityAds::removeListener(UnityAdsListener& listener) {
    std::erase_if(listeners_, [&listener](const Listener& l) { return l.listener == &listener; });
}

void SandboxUnityAds::setMetaData(const UnityMetaData& metaData) {
    std::vector<std::pair<std::string, std::string>> args{{"category", metaData.category}};
    // The category leads, followed by the entries in their own order; the metadata is journaled
    // and changes nothing else.
    args.insert(args.end(), metaData.entries.begin(), metaData.entries.end());
    core_->record(kNetwork, "setMetaData", std::move(args));
}

bool SandboxUnityAds::isReady() const {
    return isReady(core_->config().unityDefaultPlacement);
}

bool SandboxUnityAds::isReady(const std::string& placementId) const {
    auto it = placements_.find(placementId);
    // Uses find() so that asking about an unknown id does not create a placement.
    return initialized_ && it != placements_.end() && it->second.ready;
}

void SandboxUnityAds::show(const std::string& placementId) {
    core_->record(kNetwork, "show", {{"placement", placementId}});
    // isReady() comes first, so the lookup after it runs only for a known id. Banner placements
    // are refused here even when ready, as they belong to bannerShow().
    if (!isReady(placementId) || placements_[placementId].format == AdFormat::Banner) {
        notify([placementId](UnityAdsListener& l) {
            // Both calls sit in one notification, so a listener gets the error and the failed
            // finish together before the next listener is told.
            l.OnUnityAdsDidError("Placement " + placementId + " is not ready");
            l.OnUnityAdsDidFinish(placementId, ShowResult::Failed);
        });
        return;
    }
    Placement& p = placements_[placementId];
    // Cleared before the card goes up, so a second show of this placement during playback is
    // answered as not ready.
    p.ready = false;
    notify([placementId](UnityAdsListener& l) { l.OnUnityAdsDidStart(placementId); });
    core_->present(
        kNetwork, p.format, [this, alive = std::weak_ptr<char>(life_), placementId](bool completed) {
            if (alive.expired()) {
                return;
            }
            // A card that ran its full duration gives Finished, one closed early gives Skipped.
            const ShowResult result = completed ? ShowResult::Finished : ShowResult::Skipped;
            notify(
                [placementId, result](UnityAdsListener& l) { l.OnUnityAdsDidFinish(placementId, result); });
        });
}

void SandboxUnityAds::bannerSetPosition(UnityBannerPosition position) {
    core_->record(kNetwork, "bannerSetPosition", {{"position", positionName(position)}});
    // Before a banner is loaded this is only remembered, and applied when the strip is created.
    bannerPosition_ = position;
    refreshBanner();
}

void SandboxUnityAds::bannerShow(const std::string& placementId) {
    core_->record(kNetwork, "bannerShow", {{"placement", placementId}});
    // A ready placement shows at once without a new fill draw, and stays ready afterwards.
    if (isReady(placementId)) {
        bannerLoaded_ = true;
        bannerVisible_ = true;
        refreshBanner();
        return;
    }
    // Any other id, known or not, makes a fresh banner request, and the strip appears only if that
    // fills.
    core_->load(kNetwork, AdFormat::Banner,
                [this, alive = std::weak_ptr<char>(life_)](bool filled, const std::string& failure) {
                    if (alive.expired()) {
                        return;
                    }
                    if (!filled) {
                        notify([failure](UnityAdsListener& l) { l.OnUnityAdsDidError(failure); });
                        return;
                    }
                    bannerLoaded_ = true;
                    bannerVisible_ = true;
                    refreshBanner();
                });
}

void SandboxUnityAds::bannerShowLoaded() {
    core_->record(kNetwork, "bannerShowLoaded");
    // Starts no load: with nothing loaded, the banner stays hidden.
    bannerVisible_ = bannerLoaded_;
    refreshBanner();
}

void SandboxUnityAds::bannerHide(bool destroy) {
    core_->record(kNetwork, "bannerHide", {{"destroy", destroy ? "true" : "false"}});
    bannerVisible_ = false;
    // A plain hide keeps the banner for bannerShowLoaded(); destroying it means bannerShow() is
    // needed again.
    bannerLoaded_ = bannerLoaded_ && !destroy;
    refreshBanner();
}

void SandboxUnityAds::refreshBanner() {
    AdScreen& screen = core_->screen();
    if (!bannerLoaded_) {
        // Zero marks that there is no strip, so resetting it lets the next load create a new one.
        if (strip_) {
            screen.removeBanner(strip_);
            strip_ = 0;
        }
        return;
    }
    if (!strip_) {
        strip_ = screen.addBanner("Unity Ads", positionName(bannerPosition_));
    }
    // Position and visibility are sent on every refresh, which also moves or hides an existing
    // strip.
    screen.setBanner(strip_, positionName(bannerPosition_), bannerVisible_);
}

}  // namespace adsdk
