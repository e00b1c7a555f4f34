/*
 * Declares a component that listens to Chartboost through one public handler per event. Enabling
 * it records the platform and attaches the handlers, and disabling it detaches them from that same
 * platform; the token and the platform pointer are the only state that links the two steps.
 */
#pragma once

#include <memory>

#include "adsdk/ChartboostSdk.h"
#include "engine/Component.h"

namespace adsdk {
// A forward declaration is enough because the class only stores a pointer to the platform.
class AdPlatform;
}

namespace game {

// Logs Chartboost's events while the manager's debugLogEnable is on. Its nineteen handlers are attached
// exactly while the component is enabled; both "should display" questions are answered yes.
class ChartboostEvent : public engine::Component {
  public:
    // bind takes each parameter list and result type from these declarations, so a changed
    // signature also changes the callable handed to the matching event.
    void didInitialize(bool status);
    void didFailToLoadInterstitial(const adsdk::CBLocation& location, adsdk::CBImpressionError error);
    void didDismissInterstitial(const adsdk::CBLocation& location);
    void didCloseInterstitial(const adsdk::CBLocation& location);
    void didClickInterstitial(const adsdk::CBLocation& location);
    void didCacheInterstitial(const adsdk::CBLocation& location);
    bool shouldDisplayInterstitial(const adsdk::CBLocation& location);
    void didDisplayInterstitial(const adsdk::CBLocation& location);
    void didFailToRecordClick(const adsdk::CBLocation& location, adsdk::CBClickError error);
    void didFailToLoadRewardedVideo(const adsdk::CBLocation& location, adsdk::CBImpressionError error);
    void didDismissRewardedVideo(const adsdk::CBLocation& location);
    void didCloseRewardedVideo(const adsdk::CBLocation& location);
    void didClickRewardedVideo(const adsdk::CBLocation& location);
    void didCacheRewardedVideo(const adsdk::CBLocation& location);
    bool shouldDisplayRewardedVideo(const adsdk::CBLocation& location);
    void didCompleteRewardedVideo(const adsdk::CBLocation& location, int reward);
    void didDisplayRewardedVideo(const adsdk::CBLocation& location);
    void didPauseClickForConfirmation();
    void willDisplayVideo(const adsdk::CBLocation& location);

    void onEnable() override;
    void onDisable() override;

  private:
    // Defined in the source file, which is also the only place that can use it, since its return
    // type is deduced there.
    template <class R, class... Args>
    auto bind(R (ChartboostEvent::*handler)(Args...));

    // Only the identity of this object matters, not the char in it: it is the key for subscribing
    // and unsubscribing.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    // Not owned. Null means that nothing is attached.
    adsdk::AdPlatform* subscribedTo_ = nullptr;
};

}  // namespace game
