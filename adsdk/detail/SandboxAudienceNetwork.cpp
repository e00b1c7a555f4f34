/*
 * Plays Audience Network banners, interstitials and rewarded videos as separate ad objects built
 * on one shared template. The factories journal the creation and hand out shared pointers; each
 * object then loads through the core, raises its own loaded or failed event, and is shown only
 * while it is loaded and not disposed. Full-screen ads use up their load when shown, while a
 * banner keeps its strip until it is disposed or destroyed. The objects reach the core through a
 * weak pointer, so their calls do nothing once it is gone.
 */
#include "adsdk/detail/SandboxAudienceNetwork.h"

#include <array>

#include "adsdk/detail/SandboxCore.h"
#include "engine/SceneObject.h"

namespace adsdk {
namespace {

constexpr Network kNetwork = Network::AudienceNetwork;

// What the three ad objects share: the placement, registration, one answer per load, disposal.
template <class Base>
class SandboxAd : public Base, public std::enable_shared_from_this<SandboxAd<Base>> {
  public:
    // kind_ is the suffix of the journaled call names: "Interstitial" gives "loadInterstitial",
    // "showInterstitial" and "disposeInterstitial".
    SandboxAd(const std::shared_ptr<SandboxCore>& core, std::string placement, AdFormat format,
              std::string kind)
        : core_(core), placement_(std::move(placement)), format_(format), kind_(std::move(kind)) {}

    void registerWithObject(const engine::SceneObject& object) override {
        record("register" + kind_, {{"object", object.name()}});
    }
    void load() override {
        auto core = core_.lock();
        if (!core) {
            return;
        }
        record("load" + kind_);
        // The weak reference lets an ad be released while its request is pending; the answer is
        // then dropped, as it is after dispose(). It requires the object to be owned by a
        // shared_ptr, which the factories ensure with make_shared.
        core->load(kNetwork, format_,
                   [self = this->weak_from_this()](bool filled, const std::string& failure) {
                       auto ad = self.lock();
                       if (!ad || ad->disposed_) {
                           return;
                       }
                       // A failed reload does not clear loaded_, so an ad that was already loaded
                       // can still be shown.
                       if (filled) {
                           ad->loaded_ = true;
                       }
                       ad->answerLoad(filled, failure);
                   });
    }
    // The SDK logs an impression once the ad is on screen.
    virtual void impression() = 0;

    void dispose() override {
        record("dispose" + kind_);
        // Set before onDisposed() so that answers still in the queue find the ad disposed and
        // raise nothing.
        disposed_ = true;
        onDisposed();
    }

  protected:
    virtual void answerLoad(bool filled, const std::string& failure) = 0;
    virtual void onDisposed() {}

    void record(const std::string& call, std::vector<std::pair<std::string, std::string>> args = {}) {
        if (auto core = core_.lock()) {
            // The placement goes first, ahead of the arguments of the call itself.
            args.insert(args.begin(), {"placement", placement_});
            core->record(kNetwork, call, std::move(args));
        }
    }
    // Puts a loaded ad up as a card; `ended` runs when it closes. False when nothing is loaded.
    template <class Ended>
    bool present(Ended ended) {
        auto core = core_.lock();
        // Journaled before the checks, so a show that is turned down still leaves an entry.
        record("show" + kind_);
        if (!core || !loaded_ || disposed_) {
            return false;
        }
        // One load pays for one show: isValid() turns false here, and the next show needs another
        // load.
        loaded_ = false;
        // Strong on purpose, unlike in load(): the callbacks keep the ad alive until the card has
        // closed, even if the game drops its last pointer, so the close events are still raised.
        auto self = this->shared_from_this();
        core->after(0.0, [self] { self->impression(); });
        core->present(kNetwork, format_, [self, ended](bool) { ended(*self); });
        return true;
    }

    std::weak_ptr<SandboxCore> core_;
    std::string placement_;
    AdFormat format_;
    std::string kind_;
    bool loaded_ = false;
    bool disposed_ = false;
};

class BannerView : public SandboxAd<AudienceBannerView> {
  public:
    BannerView(const std::shared_ptr<SandboxCore>& core, std::string placement)
        : SandboxAd(core, std::move(placement), AdFormat::Banner, "BannerView") {
        // The strip is registered at construction, before any load, and strip_ is the handle that
        // show() and onDisposed() use to reach it.
        strip_ = core->screen().addBanner("Audience Network", "top");
    }
    // A banner released without dispose() still takes its strip off the screen. The virtual call
    // made here resolves to this class's own onDisposed(), as the derived part is still alive.
    ~BannerView() override { onDisposed(); }

    void impression() override { AdViewWillLogImpression.raise(); }

    void show(AudienceBannerPosition position) override {
        auto core = core_.lock();
        record("showBannerView", {{"position", SandboxAudienceNetwork::positionName(position)}});
        if (!core || !loaded_ || disposed_) {
            return;
        }
        // loaded_ is left set, so show() can be called again to move the strip; each accepted call
        // logs another impression.
        core->screen().setBanner(strip_, SandboxAudienceNetwork::positionName(position), true);
        // Held weakly, so a banner destroyed before the next drain logs no impression.
        core->after(0.0, [self = weak_from_this()] {
            if (auto banner = self.lock()) {
                banner->impression();
            }
        });
    }

  private:
    void answerLoad(bool filled, const std::string& failure) override {
        if (filled) {
            AdViewDidLoad.raise();
        } else {
            AdViewDidFailWithError.raise(failure);
        }
    }
    void onDisposed() override {
        // If the core went first, its screen went with it and there is no strip left to remove.
        if (auto core = core_.lock()) {
            core->screen().removeBanner(strip_);
        }
    }
    std::uint64_t strip_ = 0;
};

class Interstitial : public SandboxAd<AudienceInterstitialAd> {
  public:
    Interstitial(const std::shared_ptr<SandboxCore>& core, std::string placement)
        : SandboxAd(core, std::move(placement), AdFormat::Interstitial, "Interstitial") {}

    bool isValid() const override { return loaded_ && !disposed_; }
    void show() override {
        present([](SandboxAd& ad) {
            // present() passes the ad as its shared base; the cast is valid because this lambda is
            // only handed to the Interstitial's own present().
            auto& self = static_cast<Interstitial&>(ad);
            // The close event comes before the activity event, both in the same callback, so
            // handlers of the second can rely on the first having been raised.
            self.InterstitialAdDidClose.raise();
            self.InterstitialAdActivityDestroyed.raise();
        });
    }

  private:
    void answerLoad(bool filled, const std::string& failure) override {
        if (filled) {
            InterstitialAdDidLoad.raise();
        } else {
            InterstitialAdDidFailWithError.raise(failure);
        }
    }
    void impression() override { InterstitialAdWillLogImpression.raise(); }
};

class RewardedVideo : public SandboxAd<AudienceRewardedVideoAd> {
  public:
    RewardedVideo(const std::shared_ptr<SandboxCore>& core, std::string placement)
        : SandboxAd(core, std::move(placement), AdFormat::Rewarded, "RewardedVideo") {}

    bool isValid() const override { return loaded_ && !disposed_; }
    void show() override {
        present([](SandboxAd& ad) {
            // The same downcast as in Interstitial::show(), valid because the lambda only ever
            // receives this RewardedVideo.
            auto& self = static_cast<RewardedVideo&>(ad);
            self.RewardedVideoAdDidClose.raise();
            self.RewardedVideoAdActivityDestroyed.raise();
        });
    }

  private:
    void answerLoad(bool filled, const std::string& failure) override {
        if (filled) {
            RewardedVideoAdDidLoad.raise();
        } else {
            RewardedVideoAdDidFailWithError.raise(failure);
        }
    }
    void impression() override { RewardedVideoAdWillLogImpression.raise(); }
};

}  // namespace

std::string SandboxAudienceNetwork::positionName(AudienceBannerPosition position) {
    static const std::array<const char*, 3> kNames{"custom", "top", "bottom"};
    const auto i = static_cast<std::size_t>(position);
    // The enum value is the index into the names, so 1 gives "top"; a value of 3 or more, or a
    // negative one turned huge by the cast, falls back to "custom".
    return i < kNames.size() ? kNames[i] : "custom";
}

std::shared_ptr<AudienceBannerView> SandboxAudienceNetwork::createBannerView(const std::string& placementId,
                                                                             AudienceAdSize /*size*/) {
    // The requested size is not read: the journal entry carries the same size text whatever was
    // asked for.
    core_->record(kNetwork, "createBannerView", {{"placement", placementId}, {"size", "50"}});
    return std::make_shared<BannerView>(core_, placementId);
}

std::shared_ptr<AudienceInterstitialAd> SandboxAudienceNetwork::createInterstitial(
    const std::string& placementId) {
    core_->record(kNetwork, "createInterstitial", {{"placement", placementId}});
    return std::make_shared<Interstitial>(core_, placementId);
}

std::shared_ptr<AudienceRewardedVideoAd> SandboxAudienceNetwork::createRewardedVideo(
    const std::string& placementId) {
    core_->record(kNetwork, "createRewardedVideo", {{"placement", placementId}});
    return std::make_shared<RewardedVideo>(core_, placementId);
}

void SandboxAudienceNetwork::setDataProcessingOptions(const std::vector<std::string>& options, int country,
                                                      int state) {
    std::string joined;
    for (const std::string& o : options) {
        // The separator is added only once there is text before it: "a" and "b" give "a|b", and an
        // empty list gives an empty string.
        joined += (joined.empty() ? "" : "|") + o;
    }
    core_->record(
        kNetwork, "setDataProcessingOptions",
        {{"options", joined}, {"country", std::to_string(country)}, {"state", std::to_string(state)}});
}

}  // namespace adsdk
