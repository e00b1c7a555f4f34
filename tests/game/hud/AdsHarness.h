#pragma once

#include <memory>
#include <string>
#include <vector>

#include "adsdk/AdKinds.h"
#include "adsdk/SandboxPlatform.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/prefs/Preferences.h"
#include "game/ads/AdsManager.h"
#include "game/core/PreferenceKeys.h"

namespace hud_test {

// A sandbox ad platform, installed while it lives, whose answers come at once; rewarded videos fill or not
// as asked. `addManager` puts a consented ad manager (with rewarded preloading and links) into a scene being
// built; it keeps itself across loads, as the start-up scene's does. Opened links are collected.
class AdsHarness {
  public:
    AdsHarness(engine::Engine& engine, bool rewardedFills) : platform_(&engine, config(rewardedFills)) {
        adsdk::AdPlatform::install(&platform_);
        engine.prefs().setInt(game::keys::GDPRPolicy, 1);
        engine.platform().setUrlLauncher([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    ~AdsHarness() { adsdk::AdPlatform::install(nullptr); }

    static void addManager(engine::Scene& scene) {
        auto& ads = scene.createObject("AdsManager").addComponent<game::AdsManager>();
        ads.RewardedVideoActive = true;
        ads.rateUsLink = "https://example.com/rate";
        ads.moreAppsLink = "https://example.com/more";
        ads.PrivacyPloicyURL = "https://example.com/privacy";
    }

    adsdk::Journal& journal() { return platform_.journal(); }
    adsdk::AdScreen& screen() { return platform_.screen(); }
    void clear() {
        platform_.journal().clear();
        urls.clear();
    }
    // Whether any call went to `network` since the last clear.
    bool called(const std::string& network) {
        return !platform_.journal().texts(adsdk::networkName(*adsdk::networkNamed(network))).empty();
    }

    std::vector<std::string> urls;
    // The journal's calls that show a full-screen ad, as "Network.call".
    std::vector<std::string> shows() {
        std::vector<std::string> out;
        for (const auto& e : platform_.journal().entries()) {
            if (e.call.rfind("show", 0) == 0 || e.call.rfind("Show", 0) == 0) {
                out.push_back(e.network + "." + e.call);
            }
        }
        return out;
    }

  private:
    static adsdk::SandboxConfig config(bool rewardedFills) {
        adsdk::SandboxConfig c;
        adsdk::FormatBehaviour instant;
        instant.loadLatency = 0.0;
        c.setAll(instant);
        for (int n = 0; n < adsdk::kNetworkCount; ++n) {
            c.behaviour(static_cast<adsdk::Network>(n), adsdk::AdFormat::Rewarded).fillRate =
                rewardedFills ? 1.0 : 0.0;
        }
        c.appLovinSdkKey = std::string(86, 'a');
        return c;
    }
    adsdk::SandboxPlatform platform_;
};

}  // namespace hud_test
