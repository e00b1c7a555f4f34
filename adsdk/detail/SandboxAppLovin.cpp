/*
 * Plays the AppLovin SDK on top of the shared core: calls are journaled, loads and cards go
 * through SandboxCore, and results come back as event texts. A load that fills makes a slot ready,
 * a show empties it, and both post their texts through send(), which looks the receiver up at
 * delivery. Loads are refused until initializeSdk() has seen a well-formed key. Queued callbacks
 * test a weak reference to life_ before they touch the object, because the core may outlive it.
 */
#include "adsdk/detail/SandboxAppLovin.h"

#include "adsdk/detail/SandboxCore.h"

namespace adsdk {
namespace {

constexpr Network kNetwork = Network::AppLovin;
constexpr const char* kRewardApproved = "REWARDAPPROVEDINFO|10|Coins";

}  // namespace

SandboxAppLovin::SandboxAppLovin(std::shared_ptr<SandboxCore> core, ReceiverLookup lookup)
    : core_(std::move(core)), lookup_(std::move(lookup)) {}

void SandboxAppLovin::setTestAdsEnabled(const std::string& enabled) {
    core_->record(kNetwork, "setTestAdsEnabled", {{"enabled", enabled}});
}

void SandboxAppLovin::initializeSdk() {
    const bool keyOk = isWellFormedAppLovinKey(core_->config().appLovinSdkKey);
    core_->record(
        kNetwork, "initializeSdk",
        {{"sdkKey", keyOk ? "set" : (core_->config().appLovinSdkKey.empty() ? "missing" : "malformed")}});
    // Sticky: once a good key has started the SDK, a later call with a bad key does not stop it.
    started_ = started_ || keyOk;
}

void SandboxAppLovin::setEventReceiver(const std::string& objectName) {
    core_->record(kNetwork, "setEventReceiver", {{"object", objectName}});
    // Texts already queued go to the object named here if this runs before their delivery.
    receiver_ = objectName;
}

void SandboxAppLovin::preloadInterstitial() {
    core_->record(kNetwork, "preloadInterstitial");
    load(interstitial_, static_cast<int>(AdFormat::Interstitial),
         {"LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER"});
}

void SandboxAppLovin::showInterstitial() {
    core_->record(kNetwork, "showInterstitial");
    show(interstitial_, static_cast<int>(AdFormat::Interstitial),
         {"LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER"});
}

void SandboxAppLovin::loadRewardedInterstitial() {
    core_->record(kNetwork, "loadRewardedInterstitial");
    load(rewarded_, static_cast<int>(AdFormat::Rewarded),
         {"LOADEDREWARDED", "LOADREWARDEDFAILED", "DISPLAYEDREWARDED", "HIDDENREWARDED"});
}

void SandboxAppLovin::showRewardedInterstitial() {
    core_->record(kNetwork, "showRewardedInterstitial");
    show(rewarded_, static_cast<int>(AdFormat::Rewarded),
         {"LOADEDREWARDED", "LOADREWARDEDFAILED", "DISPLAYEDREWARDED", "HIDDENREWARDED"});
}

void SandboxAppLovin::setHasUserConsent(const std::string& consent) {
    core_->record(kNetwork, "setHasUserConsent", {{"consent", consent}});
}

void SandboxAppLovin::load(Slot& slot, int format, const Texts& texts) {
    // A slot holds one ad, so a repeated preload while it is full or waiting is journaled but
    // sends no text.
    if (slot.ready || slot.loading) {
        return;
    }
    // A refused load leaves the slot untouched, so it can be tried again after a successful start.
    if (!started_) {
        send(texts.failed);
        return;
    }
    slot.loading = true;
    core_->load(kNetwork, static_cast<AdFormat>(format),
                [this, alive = std::weak_ptr<char>(life_), &slot, texts](bool filled, const std::string&) {
                    // The slot reference points into this object, so this check must come before
                    // its first use.
                    if (alive.expired()) {
                        return;
                    }
                    slot.loading = false;
                    slot.ready = filled;
                    send(filled ? texts.loaded : texts.failed);
                });
}

void SandboxAppLovin::show(Slot& slot, int format, const Texts& texts) {
    if (!slot.ready) {
        return;  // AppLovin shows only what it holds
    }
    // Emptied before the card goes up, so a second show does nothing and a new load can start
    // while this ad is on screen.
    slot.ready = false;
    send(texts.displayed);
    const bool rewarded = static_cast<AdFormat>(format) == AdFormat::Rewarded;
    core_->present(kNetwork, static_cast<AdFormat>(format),
                   [this, alive = std::weak_ptr<char>(life_), texts, rewarded](bool completed) {
                       if (alive.expired()) {
                           return;
                       }
                       // The reward text is posted ahead of the hidden text; a rewarded card
                       // closed early posts only the hidden one.
                       if (rewarded && completed) {
                           send(kRewardApproved);
                       }
                       send(texts.hidden);
                   });
}

void SandboxAppLovin::send(std::string event) {
    core_->after(0.0, [this, alive = std::weak_ptr<char>(life_), event = std::move(event)] {
        // Without a receiver name or a lookup function the text is dropped, not kept for later.
        if (alive.expired() || receiver_.empty() || !lookup_) {
            return;
        }
        if (AppLovinEventReceiver* receiver = lookup_(receiver_)) {
            receiver->onAppLovinEventReceived(event);
        }
    });
}

}  // namespace adsdk
