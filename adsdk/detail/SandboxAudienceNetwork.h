#pragma once

#include <memory>

#include "adsdk/AudienceNetworkSdk.h"

namespace adsdk {

class SandboxCore;

// Audience Network played by the sandbox: fill and latency per format, cards and strips on the sandbox
// screen, every call in the journal with its placement id.
class SandboxAudienceNetwork : public AudienceNetworkSdk {
  public:
    explicit SandboxAudienceNetwork(std::shared_ptr<SandboxCore> core) : core_(std::move(core)) {}

    std::shared_ptr<AudienceBannerView> createBannerView(const std::string& placementId,
                                                         AudienceAdSize size) override;
    std::shared_ptr<AudienceInterstitialAd> createInterstitial(const std::string& placementId) override;
    std::shared_ptr<AudienceRewardedVideoAd> createRewardedVideo(const std::string& placementId) override;
    void setDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;

    // "custom", "top", "bottom".
    static std::string positionName(AudienceBannerPosition position);

  private:
    std::shared_ptr<SandboxCore> core_;
};

}  // namespace adsdk
