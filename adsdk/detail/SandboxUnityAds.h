#pragma once

#include <map>
#include <memory>
#include <vector>

#include "adsdk/AdKinds.h"
#include "adsdk/UnityAdsSdk.h"

namespace adsdk {

class SandboxCore;

// Unity Ads played by the sandbox: the configured placements load on every start (those not ready yet),
// a shown placement must load again (the next start), and the listener hears readiness, start, finish
// (skipped when closed early) and errors. Every call is in the journal.
class SandboxUnityAds : public UnityAdsSdk {
  public:
    explicit SandboxUnityAds(std::shared_ptr<SandboxCore> core);

    void initialize(const std::string& gameId, bool testMode) override;
    void addListener(UnityAdsListener& listener, std::weak_ptr<const void> alive) override;
    void removeListener(UnityAdsListener& listener) override;
    void setMetaData(const UnityMetaData& metaData) override;
    bool isReady() const override;
    bool isReady(const std::string& placementId) const override;
    void show(const std::string& placementId) override;

    bool bannerIsLoaded() const override { return bannerLoaded_; }
    void bannerSetPosition(UnityBannerPosition position) override;
    void bannerShow(const std::string& placementId) override;
    void bannerShowLoaded() override;
    void bannerHide(bool destroy) override;

    // "top-left", "top-centre", "top-right", "bottom-left", "bottom-centre", "bottom-right", "centre".
    static std::string positionName(UnityBannerPosition position);

  private:
    struct Placement {
        AdFormat format = AdFormat::Interstitial;
        bool ready = false;
        bool loading = false;
    };
    struct Listener {
        UnityAdsListener* listener;
        std::weak_ptr<const void> alive;
    };

    void loadPlacement(const std::string& id);
    template <class Call>
    void notify(Call call);
    void refreshBanner();

    std::shared_ptr<SandboxCore> core_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);  // guards queued callbacks into this object
    std::map<std::string, Placement, std::less<>> placements_;
    std::vector<Listener> listeners_;
    bool initialized_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    UnityBannerPosition bannerPosition_ = UnityBannerPosition::BottomCenter;
    std::uint64_t strip_ = 0;
};

}  // namespace adsdk
