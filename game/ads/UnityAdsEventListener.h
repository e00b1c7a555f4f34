#pragma once

#include <memory>
#include <string>

#include "adsdk/UnityAdsSdk.h"
#include "engine/Component.h"

namespace game {

// Hears Unity Ads' callbacks (the ad manager registers it at start-up): logs them while the manager's
// debugLogEnable is on, and starts Unity Ads again after every ad that ends, whatever its result.
class UnityAdsEventListener : public engine::Component, public adsdk::UnityAdsListener {
  public:
    void OnUnityAdsReady(const std::string& placementId) override;
    void OnUnityAdsDidFinish(const std::string& placementId, adsdk::ShowResult result) override;
    void OnUnityAdsDidError(const std::string& message) override;
    void OnUnityAdsDidStart(const std::string& placementId) override;

    // Callbacks reach this listener while the token lives.
    std::weak_ptr<const void> lifeToken() const { return life_; }

    void onDestroy() override;

  private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace game
