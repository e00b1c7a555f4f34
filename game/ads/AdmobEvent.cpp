/*
 * Listens to the AdMob ad objects held in AdsManager's static slots and logs their events through
 * the manager. Each Register method does nothing on an empty slot, so it has to run after the slot
 * is filled. The banner gets more than a log line: bannerAsk_ remembers which ask the banner
 * serves, and the manager is asked whether that ask is still wanted. A load that comes after a
 * hide is put off screen again, and a failure that is still wanted starts the Unity Ads banner
 * routine.
 */
#include "game/ads/AdmobEvent.h"

#include <functional>
#include <sstream>

#include "game/ads/AdsManager.h"

namespace game {

AdmobEvent* AdmobEvent::instance = nullptr;

void AdmobEvent::onCreate() {
    if (!instance) {
        instance = this;
    }
}

void AdmobEvent::onDestroy() {
    // A second AdmobEvent never took the pointer, so its going must leave the first one's
    // registration alone.
    if (instance == this) {
        instance = nullptr;
    }
}

// Turns a handler method into a callable, taking the argument types from the method's own
// signature, so a const std::string& is passed on without a copy. The lambda holds a plain this
// pointer, which is why the subscriptions also receive life_, a token owned by this component. The
// return type is deduced, so this definition has to stand above the Register methods that use it.
template <class... Args>
auto AdmobEvent::bind(void (AdmobEvent::*handler)(Args...)) {
    return [this, handler](Args... args) { std::invoke(handler, this, args...); };
}

void AdmobEvent::RegisterAdmobBannerEvent() {
    auto& ad = AdsManager::admob_BannerView;
    if (!ad) {
        return;
    }
    // The ask is recorded before the handlers are attached, so a load or failure is judged against
    // this banner's ask and not an earlier one.
    RenewBannerAsk();
    // The banner's own event would hold this lambda, so a shared pointer here would make the
    // banner keep itself alive.
    const std::weak_ptr<adsdk::AdmobBannerView> weak = ad;
    ad->OnAdLoaded.subscribe(life_, [this, weak] {
        HandleOnAdLoaded();
        keepHiddenAfterHide(weak);
    });
    // bannerAsk_ is read when the failure arrives, not when the handler is attached, so a later
    // RenewBannerAsk also counts for a load already under way.
    ad->OnAdFailedToLoad.subscribe(life_,
                                   [this](const std::string& message) { bannerFailed(message, bannerAsk_); });
    ad->OnAdOpening.subscribe(life_, bind(&AdmobEvent::HandleOnAdOpened));
    ad->OnAdClosed.subscribe(life_, bind(&AdmobEvent::HandleOnAdClosed));
    ad->OnAdLeavingApplication.subscribe(life_, bind(&AdmobEvent::HandleOnAdLeavingApplication));
}

void AdmobEvent::RegisterAdmob_InterstitialEvent() {
    auto& ad = AdsManager::admob_Interstitial;
    if (!ad) {
        return;
    }
    ad->OnAdLoaded.subscribe(life_, bind(&AdmobEvent::HandleInterstitialLoaded));
    ad->OnAdFailedToLoad.subscribe(life_, bind(&AdmobEvent::HandleInterstitialFailedToLoad));
    ad->OnAdOpening.subscribe(life_, bind(&AdmobEvent::HandleInterstitialOpened));
    ad->OnAdClosed.subscribe(life_, bind(&AdmobEvent::HandleInterstitialClosed));
    ad->OnAdLeavingApplication.subscribe(life_, bind(&AdmobEvent::HandleInterstitialLeftApplication));
}

void AdmobEvent::RegisterAdmob_RewardAdEvent() {
    auto& ad = AdsManager::admob_RewardAd;
    if (!ad) {
        return;
    }
    ad->OnAdLoaded.subscribe(life_, bind(&AdmobEvent::HandleRewardedAdLoaded));
    ad->OnAdFailedToLoad.subscribe(life_, bind(&AdmobEvent::HandleRewardedAdFailedToLoad));
    ad->OnAdOpening.subscribe(life_, bind(&AdmobEvent::HandleRewardedAdOpening));
    ad->OnAdFailedToShow.subscribe(life_, bind(&AdmobEvent::HandleRewardedAdFailedToShow));
    // Earning and closing arrive as separate events, and both handlers only log.
    ad->OnUserEarnedReward.subscribe(life_, bind(&AdmobEvent::HandleUserEarnedReward));
    ad->OnAdClosed.subscribe(life_, bind(&AdmobEvent::HandleRewardedAdClosed));
}

void AdmobEvent::HandleOnAdLoaded() {
    AdsManager::debugLog("HandleAdLoaded event received");
}

void AdmobEvent::HandleOnAdFailedToLoad(const std::string& message) {
    // A direct call has no banner of its own to speak for, so it uses the manager's current ask;
    // the subscription above passes bannerAsk_ instead. Without a manager the 0 is not used, since
    // bannerFailed checks the instance first.
    bannerFailed(message, AdsManager::instance ? AdsManager::instance->bannerAsk() : 0);
}

void AdmobEvent::bannerFailed(const std::string& message, unsigned ask) {
    AdsManager::debugLog("HandleFailedToReceiveAd event received with message: " + message);
    // The Unity Ads banner takes over, whatever EnableUnity_Banner says; this component runs the routine.
    // Not after a hide: the failure of a banner asked for before it must not bring a banner back.
    if (AdsManager::instance && AdsManager::instance->bannerStillWanted(ask)) {
        startRoutine(AdsManager::instance->Show_Unity_BannerWhenReady(ask));
    }
}

void AdmobEvent::RenewBannerAsk() {
    // The 0 stands in when there is no manager; the code that reads bannerAsk_ checks for a
    // manager before comparing it.
    bannerAsk_ = AdsManager::instance ? AdsManager::instance->bannerAsk() : 0;
}

void AdmobEvent::keepHiddenAfterHide(const std::weak_ptr<adsdk::AdmobBannerView>& banner) {
    // A banner shows itself once loaded; one hidden since it was last asked for (while AdMob was off, so
    // the hide did not reach it) goes straight back off screen.
    auto loaded = banner.lock();
    // The lock gives null when the banner has been released since the handler was attached, and
    // then there is nothing to hide. Without a manager the banner stays as it is.
    if (loaded && AdsManager::instance && !AdsManager::instance->bannerStillWanted(bannerAsk_)) {
        loaded->hide();
    }
}

void AdmobEvent::HandleOnAdOpened() {
    AdsManager::debugLog("HandleAdOpened event received");
}

void AdmobEvent::HandleOnAdClosed() {
    AdsManager::debugLog("HandleAdClosed event received");
}

void AdmobEvent::HandleOnAdLeavingApplication() {
    AdsManager::debugLog("HandleAdLeavingApplication event received");
}

void AdmobEvent::HandleInterstitialLoaded() {
    AdsManager::debugLog("HandleAdLoaded event received");
}

void AdmobEvent::HandleInterstitialFailedToLoad(const std::string& message) {
    AdsManager::debugLog("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobEvent::HandleInterstitialOpened() {
    AdsManager::debugLog("HandleAdOpened event received");
}

void AdmobEvent::HandleInterstitialClosed() {
    AdsManager::debugLog("HandleAdClosed event received");
}

void AdmobEvent::HandleInterstitialLeftApplication() {
    AdsManager::debugLog("HandleAdLeavingApplication event received");
}

void AdmobEvent::HandleRewardedAdLoaded() {
    AdsManager::debugLog("HandleRewardedAdLoaded event received");
}

void AdmobEvent::HandleRewardedAdFailedToLoad(const std::string& message) {
    AdsManager::debugLog("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdmobEvent::HandleRewardedAdOpening() {
    AdsManager::debugLog("HandleRewardedAdOpening event received");
}

void AdmobEvent::HandleRewardedAdFailedToShow(const std::string& message) {
    AdsManager::debugLog("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdmobEvent::HandleRewardedAdClosed() {
    AdsManager::debugLog("HandleRewardedAdClosed event received");
}

void AdmobEvent::HandleUserEarnedReward(const adsdk::AdmobReward& reward) {
    // The amount in its default text form (10, 2.5); no reward is granted here.
    std::ostringstream amount;
    amount << reward.amount;
    AdsManager::debugLog("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type);
}

}  // namespace game
