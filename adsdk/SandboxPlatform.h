#pragma once

#include <memory>

#include "adsdk/AdPlatform.h"
#include "adsdk/Journal.h"
#include "adsdk/SandboxConfig.h"
#include "adsdk/detail/SandboxAdmob.h"
#include "adsdk/detail/SandboxAppLovin.h"
#include "adsdk/detail/SandboxAudienceNetwork.h"
#include "adsdk/detail/SandboxChartboost.h"
#include "adsdk/detail/SandboxUnityAds.h"

namespace engine {
class Engine;
}

namespace adsdk {

class SandboxCore;

// The five sandbox networks over one shared core. `engine` (may be null) is where AppLovin finds the
// receiver object of its events, by name, among the active scene and the objects kept across loads.
class SandboxPlatform : public AdPlatform {
  public:
    explicit SandboxPlatform(engine::Engine* engine, SandboxConfig config = {});
    ~SandboxPlatform() override;

    AdmobSdk& admob() override { return admob_; }
    AudienceNetworkSdk& audienceNetwork() override { return audience_; }
    UnityAdsSdk& unityAds() override { return unity_; }
    AppLovinSdk& appLovin() override { return appLovin_; }
    ChartboostSdk& chartboost() override { return chartboost_; }
    AdScreen& screen() override;
    void pump(double unscaledNow) override;

    // Tests and tools: every call so far, and the settings (changes apply to later requests).
    Journal& journal();
    SandboxConfig& config();
    double now() const;

  private:
    std::shared_ptr<SandboxCore> core_;
    SandboxAdmob admob_;
    SandboxAudienceNetwork audience_;
    SandboxUnityAds unity_;
    SandboxAppLovin appLovin_;
    SandboxChartboost chartboost_;
};

}  // namespace adsdk
