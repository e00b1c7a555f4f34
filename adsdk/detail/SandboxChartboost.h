#pragma once

#include <map>
#include <memory>
#include <string>

#include "adsdk/ChartboostSdk.h"

namespace adsdk {

class SandboxCore;

// Chartboost played by the sandbox: interstitials cached per location (a failure is reported by the error
// named in the configured failure text), shown only after every "should display" handler agrees, cached
// again after a close while automatic caching is on.
class SandboxChartboost : public ChartboostSdk {
  public:
    explicit SandboxChartboost(std::shared_ptr<SandboxCore> core) : core_(std::move(core)) {}

    void startWithAppId(const std::string& appId, const std::string& appSignature) override;
    void cacheInterstitial(const CBLocation& location) override;
    bool hasInterstitial(const CBLocation& location) const override;
    void showInterstitial(const CBLocation& location) override;
    void setAutoCacheAds(bool autoCache) override;
    void setPIDataUseConsent(CBPIDataUseConsent consent) override;
    ChartboostEvents& events() override { return events_; }

  private:
    struct Cache {
        bool cached = false;
        bool caching = false;
    };
    template <class Call>
    void later(Call call);

    std::shared_ptr<SandboxCore> core_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    ChartboostEvents events_;
    std::map<std::string, Cache> caches_;
    bool started_ = false;
    bool autoCache_ = false;
};

}  // namespace adsdk
