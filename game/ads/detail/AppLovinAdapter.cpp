/*
 * Runs AppLovin's interstitial and rewarded video for the ad manager. The operations first ask
 * active(), which rules out the editor platforms and a disabled network and also brings the
 * consent answer up to date. The two Init methods then set up the SDK and load their kind of ad.
 * Later loads are asked for by the component on the receiver object when it hears that an ad was
 * closed.
 */
#include "game/ads/detail/AppLovinAdapter.h"

#include <array>
#include <string_view>

#include "adsdk/AdKinds.h"
#include "adsdk/AdPlatform.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "game/ads/AdsManager.h"

namespace game {
namespace {

// The platforms on which AppLovin is left out: the engine's editor on macOS and on Windows.
constexpr std::array<std::string_view, 2> kEditorPlatforms{"OSXEditor", "WindowsEditor"};

}  // namespace

// More than a query: a true result means keepInformed has just run, so call it before touching the
// SDK.
bool AppLovinAdapter::active() const {
    const std::string& platform = manager_.engine().platform().name();
    for (auto editor : kEditorPlatforms) {
        if (platform == editor) {
            return false;
        }
    }
    // Every operation of AppLovin while it is on starts here: it has heard the current consent answer first.
    if (!manager_.Enable_ApplovinAdNetwork) {
        return false;
    }
    manager_.keepInformed(adsdk::Network::AppLovin);
    return true;
}

adsdk::AppLovinSdk& AppLovinAdapter::sdk() const {
    return manager_.platform().appLovin();
}

// Expects the caller to have checked active(). Both Init methods run it before their first load,
// so the event receiver is named by the time that load reports back.
void AppLovinAdapter::start() {
    if (manager_.TestAdsEnable) {
        // Test mode is set ahead of initializeSdk, so it is already in force when the SDK starts
        // up.
        sdk().setTestAdsEnabled("true");
    }
    sdk().initializeSdk();
    sdk().setEventReceiver(kReceiverObject);
}

void AppLovinAdapter::setHasUserConsent(bool agreed) {
    if (active()) {
        sdk().setHasUserConsent(agreed ? "true" : "false");
    }
}

void AppLovinAdapter::InitApplovin() {
    if (!active()) {
        return;
    }
    manager_.writeLog("InitApplovin Interstitial At Adsmanager");
    start();
    sdk().preloadInterstitial();
}

void AppLovinAdapter::InitApplovinRewardedVideo() {
    if (!active()) {
        return;
    }
    manager_.writeLog("InitApplovin RewardedVideo At Adsmanager");
    start();
    sdk().loadRewardedInterstitial();
}

void AppLovinAdapter::ShowAppLovin() {
    if (!active()) {
        return;
    }
    manager_.writeLog("ShowAppLovin Interstitial At Adsmanager");
    // Nothing is reloaded here; ApplovinCustomEvents preloads the next interstitial when the
    // closing event arrives.
    sdk().showInterstitial();
}

void AppLovinAdapter::ShowApplovinRewardedVideo() {
    if (!active()) {
        return;
    }
    manager_.writeLog("ShowAppLovin Rewarded Video At Adsmanager");
    sdk().showRewardedInterstitial();
}

// Answers false on an editor platform or with the network off, without asking the SDK.
bool AppLovinAdapter::Check_ApplovinRewardedVideo() {
    if (!active()) {
        return false;
    }
    manager_.writeLog("Check_ApplovinRewardedVideo At Adsmanager");
    return sdk().isIncentReady();
}

}  // namespace game
