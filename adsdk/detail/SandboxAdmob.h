#pragma once

#include <memory>

#include "adsdk/AdmobSdk.h"

namespace adsdk {

class SandboxCore;

// AdMob played by the sandbox: fill and latency per format from the configuration, cards and strips on the
// sandbox screen, every call in the journal (unit ids and the request's "npa" extra).
class SandboxAdmob : public AdmobSdk {
  public:
    explicit SandboxAdmob(std::shared_ptr<SandboxCore> core) : core_(std::move(core)) {}

    void initialize(const std::string& appId) override;
    std::shared_ptr<AdmobBannerView> createBanner(const std::string& unitId, AdmobAdSize size,
                                                  AdmobAdPosition position) override;
    std::shared_ptr<AdmobInterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<AdmobRewardedAd> createRewardedAd(const std::string& unitId) override;

    // "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "centre".
    static std::string positionName(AdmobAdPosition position);

  private:
    std::shared_ptr<SandboxCore> core_;
};

}  // namespace adsdk
