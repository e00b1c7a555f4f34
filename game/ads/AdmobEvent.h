#pragma once

#include <memory>
#include <string>

#include "adsdk/AdmobSdk.h"
#include "engine/Component.h"

namespace game {

// Attaches its handlers to the AdMob ad objects in the ad manager's slots. The handlers only log (while
// the manager's debugLogEnable is on); a banner that fails to load hands over to the Unity Ads banner.
class AdmobEvent : public engine::Component {
  public:
    // The first AdmobEvent created; cleared when it goes (a later one takes over only then).
    static AdmobEvent* instance;

    void RegisterAdmobBannerEvent();
    // The banner in its slot serves the banner ask made now (a request, or a show of the existing banner):
    // a hide after that ask keeps it off screen, whatever its load answers later.
    void RenewBannerAsk();
    void RegisterAdmob_InterstitialEvent();
    void RegisterAdmob_RewardAdEvent();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const adsdk::AdmobReward& reward);

    void onCreate() override;
    void onDestroy() override;

  private:
    template <class... Args>
    auto bind(void (AdmobEvent::*handler)(Args...));
    void bannerFailed(const std::string& message, unsigned ask);
    void keepHiddenAfterHide(const std::weak_ptr<adsdk::AdmobBannerView>& banner);

    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    unsigned bannerAsk_ = 0;
};

}  // namespace game
