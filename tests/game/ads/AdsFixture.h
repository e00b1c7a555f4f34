#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adsdk/SandboxPlatform.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/prefs/Preferences.h"
#include "game/ads/AdmobEvent.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ApplovinCustomEvents.h"
#include "game/ads/ChartboostEvent.h"
#include "game/ads/UnityAdsEventListener.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineFixture.h"

namespace game::testing {

using adsdk::AdFormat;
using adsdk::Network;

// An engine with an installed sandbox in which every request fills after 0.1 s and shown ads stay until
// closed, and a start-up scene built like the real one:
//   "Ads" (AdsManager, AdmobEvent, ChartboostEvent)
//     "UnityAdsEventListener", "ApplovinCustomEvents", "GDPR" (the dialog, inactive), "Splash"
// followed in the build list by two empty scenes (menu, level).
class AdsFixture : public testing_support::EngineFixture {
  protected:
    AdsFixture() : ads(std::make_unique<adsdk::SandboxPlatform>(engine.get(), quickSandbox())) {
        adsdk::AdPlatform::install(ads.get());
    }
    ~AdsFixture() override {
        engine.reset();  // the scene goes first: its components still talk to the sandbox on the way out
        ads.reset();
    }

    static adsdk::SandboxConfig quickSandbox() {
        adsdk::SandboxConfig config;
        config.setAll({1.0, 0.1, "", 0.0});
        config.appLovinSdkKey = std::string(40, 'k') + std::string(46, '7');
        return config;
    }

    void fill(Network network, AdFormat format, double rate) {
        ads->config().behaviour(network, format).fillRate = rate;
    }
    void fillAll(AdFormat format, double rate) {
        for (int n = 0; n < adsdk::kNetworkCount; ++n) {
            fill(static_cast<Network>(n), format, rate);
        }
    }
    void consent(int value) { engine->prefs().setInt(keys::GDPRPolicy, value); }

    // Loads the start-up scene; `configure` sets the manager's scene values (debug log on by default).
    AdsManager& start(const std::function<void(AdsManager&)>& configure = {}, bool withSplash = true) {
        engine->setBuildList({{"startup", [this, configure, withSplash](
                                              engine::Scene& s) { build(s, configure, withSplash); }},
                              {"menu",
                               [this](engine::Scene& s) {
                                   if (menuObjects) {
                                       menuObjects(s);
                                   }
                               }},
                              {"level", [](engine::Scene&) {}}});
        engine->loadSceneNow(0);
        return *manager;
    }

    std::vector<std::string> journal(std::string_view network = {}) const {
        return ads->journal().texts(network);
    }
    void forget() {
        ads->journal().clear();
        log.clearLines();
    }
    bool logged(const std::string& line) const { return log.count(line) > 0; }
    engine::SceneObject& dialog() const { return *engine->find("Ads/GDPR"); }

    std::unique_ptr<adsdk::SandboxPlatform> ads;
    AdsManager* manager = nullptr;

  private:
    void build(engine::Scene& s, const std::function<void(AdsManager&)>& configure, bool withSplash) {
        engine::SceneObject& root = s.createObject("Ads");
        manager = &root.addComponent<AdsManager>();
        root.addComponent<AdmobEvent>();
        root.addComponent<ChartboostEvent>();
        root.addChild("UnityAdsEventListener").addComponent<UnityAdsEventListener>();
        root.addChild("ApplovinCustomEvents").addComponent<ApplovinCustomEvents>();
        engine::SceneObject& gdpr = root.addChild("GDPR");
        gdpr.setActive(false);
        engine::SceneObject& splash = root.addChild("Splash");
        AdsManager& m = *manager;
        m.GDPRDialoge = &gdpr;
        m.splashScreen = withSplash ? &splash : nullptr;
        m.debugLogEnable = true;
        m.admob_Android_appId = "admob-app";
        m.AdmobBanner_Android_Id = "admob-banner";
        m.admob_Interstitial_AndroidId = "admob-inter";
        m.admob_Rewarded_AndroidId = "admob-reward";
        m.FB_Banner_AndroidID = "fb-banner";
        m.FB_Interstitial_AndroidID = "fb-inter";
        m.FB_RewardedVideo_AndroidID = "fb-reward";
        m.UnityAd_AndroidId = "unity-game";
        m.chartboost_Android_Appid = "cb-app";
        m.chartboost_Android_App_Signature = "cb-signature";
        if (configure) {
            configure(m);
        }
        if (extraObjects) {
            extraObjects(s);
        }
    }

  public:
    // More objects of the start-up scene, built after "Ads", and the objects of the menu scene.
    std::function<void(engine::Scene&)> extraObjects;
    std::function<void(engine::Scene&)> menuObjects;
};

template <class Param>
class AdsTableTest : public AdsFixture, public ::testing::WithParamInterface<Param> {};

}  // namespace game::testing
