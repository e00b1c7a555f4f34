#pragma once

// The ad SDKs of the running platform, as one bundle: the five networks, what they have on screen, and the
// hand-over of their callbacks to the frame loop. On a phone the SDKs are process-wide, so is the installed
// platform: the application installs one at start-up and every ad component finds it through current().
//
// Callbacks: an SDK never calls into the game directly; it queues the call, and pump() (once a frame, on
// the frame-loop thread, with the engine's unscaled time) runs what is due.

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "adsdk/AdScreen.h"
#include "adsdk/AdmobSdk.h"
#include "adsdk/AppLovinSdk.h"
#include "adsdk/AudienceNetworkSdk.h"
#include "adsdk/ChartboostSdk.h"
#include "adsdk/UnityAdsSdk.h"

namespace adsdk {

class AdPlatform {
  public:
    AdPlatform();
    virtual ~AdPlatform();
    AdPlatform(const AdPlatform&) = delete;
    AdPlatform& operator=(const AdPlatform&) = delete;

    virtual AdmobSdk& admob() = 0;
    virtual AudienceNetworkSdk& audienceNetwork() = 0;
    virtual UnityAdsSdk& unityAds() = 0;
    virtual AppLovinSdk& appLovin() = 0;
    virtual ChartboostSdk& chartboost() = 0;

    // The full-screen ad on top (network, format), the banners, and the close control.
    virtual AdScreen& screen() = 0;
    // Runs the SDK callbacks due at `unscaledNow` (seconds of the engine's unscaled clock).
    virtual void pump(double unscaledNow) = 0;

    // Ad manager settings that come with the platform (the ads configuration file), as field name to value.
    const nlohmann::json& managerSettings() const;
    void setManagerSettings(nlohmann::json settings);

    // The installed platform, or null. A platform being destroyed uninstalls itself.
    static AdPlatform* current();
    static void install(AdPlatform* platform);

  private:
    std::unique_ptr<nlohmann::json> managerSettings_;  // never null
};

}  // namespace adsdk
