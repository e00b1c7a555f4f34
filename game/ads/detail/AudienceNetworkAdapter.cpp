/*
 * Loads and shows Audience Network banners, interstitials and rewarded videos for the ad manager.
 * Each load creates an ad object, stores it in a static slot of AdsManager, subscribes the
 * callbacks and only then starts loading. The callbacks set the manager's loaded and closed flags,
 * which the show and check methods read later. When this network has nothing to offer, a banner
 * can pass to AdMob or Unity and an interstitial to AdMob, while a rewarded video has no fallback
 * here.
 */
#include "game/ads/detail/AudienceNetworkAdapter.h"

#include "adsdk/AdKinds.h"
#include "adsdk/AdPlatform.h"
#include "game/ads/AdsManager.h"

namespace game {

// Has an effect besides its answer: with the network on, it passes through keepInformed before
// returning true.
bool AudienceNetworkAdapter::enabled() const {
    // Every operation of a network that is on starts here: the network has heard the current consent
    // answer before anything else reaches it.
    if (!manager_.Enable_FaceBookAdNetwork) {
        return false;
    }
    manager_.keepInformed(adsdk::Network::AudienceNetwork);
    return true;
}

adsdk::AudienceNetworkSdk& AudienceNetworkAdapter::sdk() const {
    return manager_.platform().audienceNetwork();
}

void AudienceNetworkAdapter::LoadBanner_FB() {
    // The old banner goes even while the network is off.
    if (AdsManager::adView_FBbanner) {
        AdsManager::adView_FBbanner->dispose();
        AdsManager::adView_FBbanner.reset();
    }
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Loading Banner At Adsmanager");
    auto banner = sdk().createBannerView(manager_.FB_Banner_AndroidID, adsdk::AudienceAdSize::Banner50);
    // The slot is filled before the load starts, because bannerFailed compares the failed view
    // with the slot to decide whether to clear it.
    AdsManager::adView_FBbanner = banner;
    banner->registerWithObject(manager_.object());
    // Subscribed before load(), so that even a very quick result finds its handlers.
    attachBannerCallbacks(banner);
    banner->load();
}

void AudienceNetworkAdapter::Show_Banner_FB(bool isShow) {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Loading Banner At Adsmanager");
    // Showing always means a new load, and the banner appears once AdViewDidLoad arrives. Hiding
    // disposes the view instead of keeping it, so there is nothing to bring back without another
    // load.
    if (isShow) {
        LoadBanner_FB();
    } else if (AdsManager::adView_FBbanner) {
        AdsManager::adView_FBbanner->dispose();
        AdsManager::adView_FBbanner.reset();
    }
}

void AudienceNetworkAdapter::LoadInterstitial_FB() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Loading interstitial ad At Adsmanager");
    auto ad = sdk().createInterstitial(manager_.FB_Interstitial_AndroidID);
    AdsManager::interstitialAd_FB = ad;
    ad->registerWithObject(manager_.object());
    attachInterstitialCallbacks(ad);
    ad->load();
}

void AudienceNetworkAdapter::ShowInterstitial_FB() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("ShowInterstitial_FB At Adsmanager");
    // Both conditions are needed: the slot is filled as soon as a load starts, while the flag
    // turns true only when the load has succeeded.
    if (manager_.isLoaded_Interstitial_FB && AdsManager::interstitialAd_FB) {
        AdsManager::interstitialAd_FB->show();
        // An interstitial is used up by one show. Clearing the flag sends the next call to the
        // fallback until another load has succeeded.
        manager_.isLoaded_Interstitial_FB = false;
        return;
    }
    // Two things happen when no ad is ready: a new one is requested for a later call, and the
    // present turn goes to AdMob, whose adapter passes it on to AppLovin if it has no loaded
    // interstitial either.
    LoadInterstitial_FB();
    manager_.ShowInterstitial_Admob();
}

void AudienceNetworkAdapter::LoadRewardedVideo_FB() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Loading rewardedVideo ad At Adsmanager");
    auto ad = sdk().createRewardedVideo(manager_.FB_RewardedVideo_AndroidID);
    AdsManager::rewardedVideoAd_FB = ad;
    ad->registerWithObject(manager_.object());
    attachRewardedCallbacks(ad);
    ad->load();
}

// With no video ready this only logs; it neither starts a load nor turns to another network.
// LoadRewardedVideo_FB has to be called separately.
void AudienceNetworkAdapter::Show_FB_RewardedVideo() {
    if (!enabled()) {
        return;
    }
    manager_.writeLog("Show_FB_RewardedVideo At Adsmanager");
    if (manager_.isLoaded_RewardAd_FB && AdsManager::rewardedVideoAd_FB) {
        AdsManager::rewardedVideoAd_FB->show();
        // Cleared at once so that the same video is not offered again; Check_FB_RewardedVideo
        // answers false until another one has loaded.
        manager_.isLoaded_RewardAd_FB = false;
    } else {
        manager_.writeLog("Ad not loaded. Click load to request an ad.");
    }
}

bool AudienceNetworkAdapter::Check_FB_RewardedVideo() {
    if (!enabled()) {
        return false;
    }
    manager_.writeLog("Check_FB_RewardedVideo At Adsmanager");
    // The flag, not the slot, is the answer: a video that is still loading already sits in the
    // slot.
    return manager_.isLoaded_RewardAd_FB;
}

void AudienceNetworkAdapter::attachBannerCallbacks(const std::shared_ptr<adsdk::AudienceBannerView>& banner) {
    // The handlers are stored in the ad's own events, so a shared pointer captured there would
    // make the ad keep itself alive. The weak one lets it go once the slot and other owners
    // release it.
    const std::weak_ptr<adsdk::AudienceBannerView> weak = banner;
    AdsManager& m = manager_;
    // Read once, when the banner is requested, and kept by both result handlers. A late result is
    // thus judged by the request it belongs to, not by the latest one.
    const unsigned ask = m.bannerAsk();
    banner->AdViewDidLoad.subscribe(life_, [&m, weak, ask] {
        m.writeLog("Banner loaded.");
        // Hidden since it was asked for (a hide while the network was off cannot dispose it): not shown.
        if (auto b = weak.lock(); b && m.bannerStillWanted(ask)) {
            b->show(static_cast<adsdk::AudienceBannerPosition>(m.FB_BannerAdViewPosition));
        }
    });
    banner->AdViewDidFailWithError.subscribe(life_, [this, weak, ask](const std::string& error) {
        // If the view has been released in the meantime, for example because a newer load took its
        // place, its failure is ignored and starts no fallback.
        if (auto b = weak.lock()) {
            bannerFailed(b, error, ask);
        }
    });
    banner->AdViewWillLogImpression.subscribe(life_, [&m] { m.writeLog("Banner logged impression."); });
    banner->AdViewDidClick.subscribe(life_, [&m] { m.writeLog("Banner clicked."); });
}

void AudienceNetworkAdapter::bannerFailed(const std::shared_ptr<adsdk::AudienceBannerView>& banner,
                                          const std::string& error, unsigned ask) {
    manager_.writeLog("Banner failed to load with error: " + error);
    // Forget the failed view only: a newer banner may already sit in the slot.
    if (AdsManager::adView_FBbanner == banner) {
        AdsManager::adView_FBbanner.reset();
    }
    // A failure that arrives after a hide hands over to no one: the level must stay without a banner.
    if (!manager_.bannerStillWanted(ask)) {
        return;
    }
    // AdMob comes first, and Unity gets its turn only when the AdMob banner is switched off. With
    // both off the level has no banner. The Unity routine receives the same ask number, which ties
    // it to the original request.
    if (manager_.EnableAdmob_Banner) {
        manager_.RequestBanner_Admob();
    } else if (manager_.EnableUnity_Banner) {
        manager_.startRoutine(manager_.Show_Unity_BannerWhenReady(ask));
    }
}

void AudienceNetworkAdapter::attachInterstitialCallbacks(
    const std::shared_ptr<adsdk::AudienceInterstitialAd>& ad) {
    const std::weak_ptr<adsdk::AudienceInterstitialAd> weak = ad;
    // The handlers capture the manager by reference, so it has to outlive every call made to them.
    AdsManager& m = manager_;
    ad->InterstitialAdDidLoad.subscribe(life_, [&m] {
        m.writeLog("Interstitial ad loaded.");
        m.isLoaded_Interstitial_FB = true;
        // A new ad starts out as not closed. The flag turns true in the close handler, and the
        // handler for a destroyed activity reads it to tell a normal end from an abrupt one.
        m.didClose = false;
    });
    // A failure is only logged, with no immediate retry. The next ShowInterstitial_FB that finds
    // no ready ad requests another.
    ad->InterstitialAdDidFailWithError.subscribe(life_, [&m](const std::string& error) {
        m.writeLog("Interstitial ad failed to load with error: " + error);
    });
    ad->InterstitialAdWillLogImpression.subscribe(life_,
                                                  [&m] { m.writeLog("Interstitial ad logged impression."); });
    ad->InterstitialAdDidClick.subscribe(life_, [&m] { m.writeLog("Interstitial ad clicked."); });
    ad->InterstitialAdDidClose.subscribe(life_, [&m, weak] {
        m.writeLog("Interstitial ad did close.");
        m.didClose = true;
        // The closed ad is reached through its own weak pointer rather than the slot, which may
        // hold a newer interstitial by now.
        if (auto closed = weak.lock()) {
            closed->dispose();
        }
        // Loads the next interstitial straight after a close, so it has the time until the next
        // break to arrive. This also replaces the disposed ad in the slot.
        m.LoadInterstitial_FB();
    });
    ad->InterstitialAdActivityDestroyed.subscribe(life_, [&m] {
        // After a normal close didClose is true and nothing is logged. The messages appear only
        // when the activity ends before the close event has come.
        if (!m.didClose) {
            m.writeLog("Interstitial activity destroyed without being closed first.");
            m.writeLog("Game should resume.");
        }
    });
}

void AudienceNetworkAdapter::attachRewardedCallbacks(
    const std::shared_ptr<adsdk::AudienceRewardedVideoAd>& ad) {
    const std::weak_ptr<adsdk::AudienceRewardedVideoAd> weak = ad;
    AdsManager& m = manager_;
    ad->RewardedVideoAdDidLoad.subscribe(life_, [&m, weak] {
        m.writeLog("RewardedVideo ad loaded.");
        const auto loaded = weak.lock();
        const bool valid = loaded && loaded->isValid();
        m.writeLog(std::string("Ad loaded and is ") + (valid ? "valid" : "invalid") +
                   ". Click show to present!");
        m.isLoaded_RewardAd_FB = true;
        // Starts the cycle for this video: false on load, true on close, and read when the
        // activity is destroyed.
        m.didClose_Reward = false;
    });
    ad->RewardedVideoAdDidFailWithError.subscribe(life_, [&m](const std::string& error) {
        m.writeLog("RewardedVideo ad failed to load with error: " + error);
        m.writeLog("RewardedVideo ad failed to load. Check console for details.");
    });
    ad->RewardedVideoAdWillLogImpression.subscribe(
        life_, [&m] { m.writeLog("RewardedVideo ad logged impression."); });
    ad->RewardedVideoAdDidClick.subscribe(life_, [&m] { m.writeLog("RewardedVideo ad clicked."); });
    // The server's verdict, here and in the failure handler below, is only logged. Neither handler
    // grants or withdraws a reward.
    ad->RewardedVideoAdDidSucceed.subscribe(life_,
                                            [&m] { m.writeLog("Rewarded video ad validated by server"); });
    ad->RewardedVideoAdDidFail.subscribe(
        life_, [&m] { m.writeLog("Rewarded video ad not validated, or no response from server"); });
    ad->RewardedVideoAdDidClose.subscribe(life_, [&m, weak] {
        m.writeLog("Rewarded video ad did close.");
        m.didClose_Reward = true;
        // Nothing is reloaded. A newer video requested while this one played stays in the slot.
        const auto closed = weak.lock();
        if (closed) {
            closed->dispose();
        }
        // Clears the slot only if it still holds the video that was closed. If that video is
        // already gone, closed is null and can equal only an empty slot, so the reset changes
        // nothing.
        if (AdsManager::rewardedVideoAd_FB == closed) {
            AdsManager::rewardedVideoAd_FB.reset();
        }
    });
    ad->RewardedVideoAdActivityDestroyed.subscribe(life_, [&m] {
        // Only an end without a close event is reported; after a normal close the flag is already
        // true.
        if (!m.didClose_Reward) {
            m.writeLog("Rewarded video activity destroyed without being closed first.");
            m.writeLog("Game should resume. User should not get a reward.");
        }
    });
}

}  // namespace game
