/*
 * Imitates the AdMob SDK: ad objects are created per unit, note their calls in the shared journal,
 * and get load answers and card endings back from the core as callbacks. Banners drive a strip on
 * the screen, while interstitials and rewarded ads share a template that spends one fill on one
 * card. A load must fill before show() has a visible effect; a banner remembers an earlier show(),
 * a full-screen ad does not. The ad objects hold the core weakly, so calls made after it is gone
 * put nothing on screen.
 */
#include "adsdk/detail/SandboxAdmob.h"

#include <array>

#include "adsdk/detail/SandboxCore.h"

namespace adsdk {
namespace {

constexpr Network kNetwork = Network::AdMob;
const AdmobReward kSandboxReward{10.0, "coins"};

class Banner : public AdmobBannerView, public std::enable_shared_from_this<Banner> {
  public:
    Banner(const std::shared_ptr<SandboxCore>& core, std::string unit, AdmobAdPosition position)
        : core_(core), unit_(std::move(unit)), position_(position) {
        strip_ = core->screen().addBanner("AdMob", SandboxAdmob::positionName(position_));
    }
    ~Banner() override {
        if (auto core = core_.lock()) {
            core->screen().removeBanner(strip_);
        }
    }

    void loadAd(const AdmobRequest& request) override {
        auto core = core_.lock();
        if (!core) {
            return;
        }
        core->record(kNetwork, "loadBanner", {{"unit", unit_}, {"npa", request.extra("npa")}});
        if (destroyed_) {
            return;
        }
        core->load(kNetwork, AdFormat::Banner,
                   [self = weak_from_this()](bool filled, const std::string& failure) {
                       // Locking keeps the banner alive through the raise below, even if a handler
                       // drops the last outside reference. An answer for a banner already released
                       // or destroyed is discarded.
                       auto banner = self.lock();
                       if (!banner || banner->destroyed_) {
                           return;
                       }
                       if (filled) {
                           banner->loaded_ = true;
                           // The strip is brought up to date first, so OnAdLoaded handlers see the
                           // screen as it now stands.
                           banner->refresh();
                           banner->OnAdLoaded.raise();
                       } else {
                           // loaded_ keeps its value here: a banner filled earlier stays up when a
                           // later load fails.
                           banner->OnAdFailedToLoad.raise(failure);
                       }
                   });
    }
    void show() override { setWanted("showBanner", true); }
    void hide() override { setWanted("hideBanner", false); }
    void destroy() override {
        if (auto core = core_.lock()) {
            core->record(kNetwork, "destroyBanner", {{"unit", unit_}});
            core->screen().removeBanner(strip_);
        }
        destroyed_ = true;
    }

  private:
    void setWanted(const char* call, bool wanted) {
        if (auto core = core_.lock()) {
            core->record(kNetwork, call, {{"unit", unit_}});
        }
        wanted_ = wanted;
        refresh();
    }
    void refresh() {
        if (auto core = core_.lock(); core && !destroyed_) {
            // With show() before the fill, loaded_ is false and the strip stays hidden; the fill
            // then calls refresh() again with both flags true. hide() clears wanted_ but not
            // loaded_, so a later show() needs no new load.
            core->screen().setBanner(strip_, SandboxAdmob::positionName(position_), loaded_ && wanted_);
        }
    }

    std::weak_ptr<SandboxCore> core_;
    std::string unit_;
    AdmobAdPosition position_;
    std::uint64_t strip_ = 0;
    bool loaded_ = false;
    bool wanted_ = false;
    bool destroyed_ = false;
};

// What the interstitial and the rewarded ad share: one load at a time answered after the latency, loaded
// until shown, shown as a card that keeps the object alive until it closes.
template <class Base>
class FullScreenAd : public Base, public std::enable_shared_from_this<FullScreenAd<Base>> {
  public:
    FullScreenAd(const std::shared_ptr<SandboxCore>& core, std::string unit, AdFormat format)
        : core_(core), unit_(std::move(unit)), format_(format) {}

    void loadAd(const AdmobRequest& request) override {
        auto core = core_.lock();
        if (!core) {
            return;
        }
        core->record(kNetwork, std::string("load") + kind(),
                     {{"unit", unit_}, {"npa", request.extra("npa")}});
        // The callback holds the ad weakly: a load under way does not keep it alive, unlike a card
        // on screen.
        core->load(kNetwork, format_,
                   [self = this->weak_from_this()](bool filled, const std::string& failure) {
                       auto ad = self.lock();
                       if (!ad || ad->destroyed_) {
                           return;
                       }
                       if (filled) {
                           // Set before the raise so that an OnAdLoaded handler can call show() at
                           // once.
                           ad->loaded_ = true;
                           ad->OnAdLoaded.raise();
                       } else {
                           ad->OnAdFailedToLoad.raise(failure);
                       }
                   });
    }
    bool isLoaded() const override { return loaded_ && !destroyed_; }

  protected:
    // Puts the card up; false when nothing is loaded.
    template <class Ended>
    bool present(Ended ended) {
        auto core = core_.lock();
        if (!core) {
            return false;
        }
        core->record(kNetwork, std::string("show") + kind(), {{"unit", unit_}});
        if (!isLoaded()) {
            return false;
        }
        // One fill pays for one card: a second show() fails until another load fills.
        loaded_ = false;
        auto self = this->shared_from_this();
        core->after(0.0, [self] { self->OnAdOpening.raise(); });
        core->present(kNetwork, format_, [self, ended](bool completed) { ended(*self, completed); });
        return true;
    }
    const char* kind() const { return format_ == AdFormat::Rewarded ? "RewardedAd" : "Interstitial"; }

    std::weak_ptr<SandboxCore> core_;
    std::string unit_;
    AdFormat format_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

class Interstitial : public FullScreenAd<AdmobInterstitialAd> {
  public:
    using FullScreenAd::FullScreenAd;
    void show() override {
        // The result of present() is dropped, so showing an unloaded interstitial leaves a journal
        // entry and raises no event.
        present([](FullScreenAd& ad, bool) { ad.OnAdClosed.raise(); });
    }
    void destroy() override {
        if (auto core = core_.lock()) {
            core->record(kNetwork, "destroyInterstitial", {{"unit", unit_}});
        }
        // Blocks later shows and drops late load answers; a card already up still ends with
        // OnAdClosed.
        destroyed_ = true;
    }
};

class Rewarded : public FullScreenAd<AdmobRewardedAd> {
  public:
    using FullScreenAd::FullScreenAd;
    void show() override {
        const bool shown = present([](FullScreenAd& ad, bool completed) {
            // A card that ends without completing earns nothing; a completed one raises the
            // reward, 10.0 "coins", before OnAdClosed.
            if (completed) {
                ad.OnUserEarnedReward.raise(kSandboxReward);
            }
            ad.OnAdClosed.raise();
        });
        auto core = core_.lock();
        // Covers a show() with no fill behind it, including a second one made while the first card
        // is still up. With the core gone there is nothing to post through, so no event follows.
        if (!shown && core) {
            core->after(0.0, [self = weak_from_this()] {
                if (auto ad = self.lock()) {
                    ad->OnAdFailedToShow.raise("The ad is not ready to be shown.");
                }
            });
        }
    }
};

}  // namespace

std::string SandboxAdmob::positionName(AdmobAdPosition position) {
    static const std::array<const char*, 7> kNames{"top",         "bottom",       "top-left", "top-right",
                                                   "bottom-left", "bottom-right", "centre"};
    // The enum value indexes the table, so the names must follow the enumerators' order. A value
    // of 7, past the last index 6, gives "top".
    const auto i = static_cast<std::size_t>(position);
    return i < kNames.size() ? kNames[i] : "top";
}

void SandboxAdmob::initialize(const std::string& appId) {
    core_->record(kNetwork, "initialize", {{"appId", appId}});
}

std::shared_ptr<AdmobBannerView> SandboxAdmob::createBanner(const std::string& unitId, AdmobAdSize /*size*/,
                                                            AdmobAdPosition position) {
    // The size argument is not read: "smart" is recorded whatever was asked for.
    core_->record(kNetwork, "createBanner",
                  {{"unit", unitId}, {"size", "smart"}, {"position", positionName(position)}});
    return std::make_shared<Banner>(core_, unitId, position);
}

std::shared_ptr<AdmobInterstitialAd> SandboxAdmob::createInterstitial(const std::string& unitId) {
    core_->record(kNetwork, "createInterstitial", {{"unit", unitId}});
    return std::make_shared<Interstitial>(core_, unitId, AdFormat::Interstitial);
}

std::shared_ptr<AdmobRewardedAd> SandboxAdmob::createRewardedAd(const std::string& unitId) {
    core_->record(kNetwork, "createRewardedAd", {{"unit", unitId}});
    return std::make_shared<Rewarded>(core_, unitId, AdFormat::Rewarded);
}

}  // namespace adsdk
