#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adsdk/AppLovinSdk.h"

namespace adsdk {

class SandboxCore;

// AppLovin played by the sandbox: starts only with a well-formed SDK key from the configuration (the
// journal notes whether one was set, never the key), keeps one interstitial and one rewarded video, and
// sends its event texts to the receiver object, looked up by name when each event is delivered.
class SandboxAppLovin : public AppLovinSdk {
  public:
    using ReceiverLookup = std::function<AppLovinEventReceiver*(const std::string& objectName)>;

    SandboxAppLovin(std::shared_ptr<SandboxCore> core, ReceiverLookup lookup);

    void setTestAdsEnabled(const std::string& enabled) override;
    void initializeSdk() override;
    void setEventReceiver(const std::string& objectName) override;
    void preloadInterstitial() override;
    bool hasPreloadedInterstitial() const override { return interstitial_.ready; }
    void showInterstitial() override;
    void loadRewardedInterstitial() override;
    bool isIncentReady() const override { return rewarded_.ready; }
    void showRewardedInterstitial() override;
    void setHasUserConsent(const std::string& consent) override;

  private:
    struct Slot {
        bool ready = false;
        bool loading = false;
    };
    struct Texts {
        const char* loaded;
        const char* failed;
        const char* displayed;
        const char* hidden;
    };

    void load(Slot& slot, int format, const Texts& texts);
    void show(Slot& slot, int format, const Texts& texts);
    void send(std::string event);

    std::shared_ptr<SandboxCore> core_;
    ReceiverLookup lookup_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    std::string receiver_;
    bool started_ = false;
    Slot interstitial_;
    Slot rewarded_;
};

}  // namespace adsdk
