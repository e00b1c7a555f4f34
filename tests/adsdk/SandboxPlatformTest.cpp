/*
 * Drives the simulated ad platform through the interface of each ad network and checks the events,
 * the cards and banners on its screen, and the journal of calls. A load is answered only from
 * pump, so the usual path is to subscribe, load, advance a Clock and then read what was heard.
 * Handlers hang on a shared_ptr<char> owner that has to stay alive for as long as events are
 * expected. Most platforms here get a null engine; the AppLovin event test needs a real one,
 * because its events go to a scene object found by name.
 */
#include "adsdk/SandboxPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "support/EngineFixture.h"

namespace adsdk {
namespace {

// Makes each network and format fill every request after `latency` seconds, with shown ads lasting
// `duration` seconds; tests then override single behaviours. The 86-character key counts as well
// formed, while the key test below shows 85 characters being refused.
SandboxConfig everythingFills(double latency = 0.5, double duration = 0.0) {
    SandboxConfig config;
    config.setAll({1.0, latency, "", duration});
    config.appLovinSdkKey = std::string(86, 'a');
    return config;
}

// Runs the sandbox clock forward in frames of 1/60 s, as the frame loop would.
struct Clock {
    // Held by reference, so the platform must be declared before its clock and outlive it.
    SandboxPlatform& ads;
    double now = 0.0;
    void run(double seconds) {
        // Whole frames are run until the end is reached, so a run can overshoot by up to one
        // frame: run(0.02) from 0 takes two frames and stops at about 0.033. The time carries on
        // from one run to the next.
        for (double end = now + seconds; now < end;) {
            now += 1.0 / 60.0;
            ads.pump(now);
        }
    }
};

// The answers to `requests` AdMob interstitial loads, in order.
std::vector<bool> fills(SandboxConfig config, int requests) {
    SandboxPlatform ads(nullptr, std::move(config));
    Clock clock{ads};
    std::vector<bool> outcomes;
    // Holds every ad until the function returns, so that none goes away before its answer is in.
    std::vector<std::shared_ptr<AdmobInterstitialAd>> keep;
    auto owner = std::make_shared<char>(0);
    for (int i = 0; i < requests; ++i) {
        auto ad = ads.admob().createInterstitial("unit");
        ad->OnAdLoaded.subscribe(owner, [&] { outcomes.push_back(true); });
        ad->OnAdFailedToLoad.subscribe(owner, [&](const std::string&) { outcomes.push_back(false); });
        ad->loadAd({});
        keep.push_back(ad);
        // Two frames or so pass here, longer than the 0.01 s latency the caller sets, so each
        // answer arrives before the next request and the outcomes stay in request order.
        clock.run(0.02);
    }
    // Collects any answer still due after the last request.
    clock.run(1.0);
    return outcomes;
}

TEST(SandboxPlatformTest, FillDrawsFollowTheSeedAndTheRate) {
    SandboxConfig half = everythingFills(0.01);
    half.behaviour(Network::AdMob, AdFormat::Interstitial).fillRate = 0.5;
    const auto first = fills(half, 400);
    EXPECT_EQ(first, fills(half, 400)) << "the same seed gives the same answers";
    const auto filled = std::count(first.begin(), first.end(), true);
    // With 400 draws at 0.5 the mean is 200 and the standard deviation 10, so the bounds lie four
    // deviations out. The seed is fixed, so the count is the same on each run and the test can't
    // fail by chance.
    EXPECT_GT(filled, 160);
    EXPECT_LT(filled, 240);

    SandboxConfig other = half;
    // Only the seed differs from `half`, so a different list of answers can come from nothing
    // else.
    other.seed += 1;
    EXPECT_NE(first, fills(other, 400));
}

TEST(SandboxPlatformTest, AnswersComeAfterTheLoadLatencyOnTheUnscaledClockAndOnlyFromPump) {
    SandboxPlatform ads(nullptr, everythingFills(0.5));
    auto ad = ads.admob().createInterstitial("unit");
    auto owner = std::make_shared<char>(0);
    int loaded = 0;
    ad->OnAdLoaded.subscribe(owner, [&] { ++loaded; });
    // Sets the platform's time before the load, so that the 0.5 s latency counts from 10.0 and the
    // answer falls due at 10.5: not yet at 10.49, and exactly on time at 10.5.
    ads.pump(10.0);
    ad->loadAd(AdmobRequest{}.addExtra("npa", "1"));
    ads.pump(10.49);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->isLoaded());
    ads.pump(10.5);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->isLoaded());
    // The journal holds the calls made by the game, with the request's extras as arguments; the
    // answer itself adds no entry.
    EXPECT_EQ(ads.journal().texts(), (std::vector<std::string>{"AdMob.createInterstitial(unit=unit)",
                                                               "AdMob.loadInterstitial(unit=unit, npa=1)"}));
}

TEST(SandboxPlatformTest, AShownAdWhoseLastOwnerLetGoStaysValidUntilClosedThenGoes) {
    SandboxPlatform ads(nullptr, everythingFills(0.1));
    Clock clock{ads};
    auto owner = std::make_shared<char>(0);
    int closed = 0;
    auto ad = ads.admob().createInterstitial("unit");
    ad->OnAdClosed.subscribe(owner, [&] { ++closed; });
    ad->loadAd({});
    clock.run(0.2);
    ad->show();
    // A weak pointer watches the ad without keeping it alive, so after the reset below only the
    // platform can be holding it.
    std::weak_ptr<AdmobInterstitialAd> watch = ad;
    ad.reset();  // replaced by the game while on screen
    clock.run(0.1);
    ASSERT_FALSE(watch.expired());
    const auto card = ads.screen().current();
    // Has to stop the test when empty, because the card is dereferenced next.
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->network, "AdMob");
    EXPECT_EQ(card->format, "interstitial");

    EXPECT_TRUE(ads.screen().closeCurrent());
    EXPECT_EQ(closed, 0) << "the close reaches the game on the frame loop, not inside the close control";
    // One pump delivers the close event, and with it the platform lets go of the ad, which is why
    // the weak pointer has expired by then.
    clock.run(0.05);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(watch.expired());
    // With no card left the close control reports false instead of closing something.
    EXPECT_FALSE(ads.screen().closeCurrent());
}

TEST(SandboxPlatformTest, ARewardedAdEarnsOnlyWhenPlayedToItsEnd) {
    SandboxPlatform ads(nullptr, everythingFills(0.1, 2.0));
    Clock clock{ads};
    auto owner = std::make_shared<char>(0);
    std::vector<std::string> heard;
    // Plays one ad from load to close. `heard` is shared between the calls, so it has to be
    // cleared before the second.
    auto play = [&](bool closeEarly) {
        auto ad = ads.admob().createRewardedAd("unit");
        ad->OnUserEarnedReward.subscribe(owner,
                                         [&](const AdmobReward& r) { heard.push_back("reward " + r.type); });
        ad->OnAdClosed.subscribe(owner, [&] { heard.push_back("closed"); });
        ad->loadAd({});
        clock.run(0.2);
        ad->show();
        // The ad lasts 2.0 s: closing after 0.5 s cuts it short and earns nothing, while 2.1 s
        // passes the end, so the reward is heard before the close.
        clock.run(closeEarly ? 0.5 : 2.1);
        ads.screen().closeCurrent();
        clock.run(0.1);
    };
    play(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
    heard.clear();
    play(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward coins", "closed"}));
}

TEST(SandboxPlatformTest, AnAdObjectThatOutlivesItsPlatformTurnsInert) {
    // Declared outside the inner block so that it survives the platform, which is destroyed at the
    // block's end with a load still unanswered.
    std::shared_ptr<AdmobBannerView> banner;
    {
        SandboxPlatform ads(nullptr, everythingFills());
        banner = ads.admob().createBanner("unit", AdmobAdSize::SmartBanner, AdmobAdPosition::Bottom);
        banner->loadAd({});
    }
    // None of these calls may reach the destroyed platform. There is no result to compare; the
    // test passes by getting to its end.
    banner->show();
    banner->loadAd({});
    banner->destroy();
    SUCCEED();
}

TEST(SandboxPlatformTest, BannersHaveAPositionAndAreVisibleOnlyOnceLoadedAndShown) {
    SandboxPlatform ads(nullptr, everythingFills(0.3));
    Clock clock{ads};
    auto banner = ads.admob().createBanner("unit", AdmobAdSize::SmartBanner, AdmobAdPosition::BottomRight);
    banner->loadAd({});
    // Shown before the 0.3 s load has been answered: the banner is listed at once but not visible,
    // and it appears by itself once loaded, with no second show.
    banner->show();
    ASSERT_EQ(ads.screen().banners().size(), 1u);
    EXPECT_FALSE(ads.screen().banners()[0].visible);
    clock.run(0.4);
    EXPECT_EQ(ads.screen().banners()[0].position, "bottom-right");
    EXPECT_TRUE(ads.screen().banners()[0].visible);
    banner->hide();
    // visibleBanners leaves out what is hidden, while banners also lists what isn't visible;
    // destroy takes the banner out of that list too.
    EXPECT_TRUE(ads.screen().visibleBanners().empty());
    banner->destroy();
    EXPECT_TRUE(ads.screen().banners().empty());
}

TEST(SandboxPlatformTest, CardsStackAndCloseFromTheTop) {
    SandboxPlatform ads(nullptr, everythingFills(0.1));
    Clock clock{ads};
    auto admob = ads.admob().createInterstitial("unit");
    admob->loadAd({});
    // The session has to be started before caching, or the cache request fails with
    // SessionNotStarted as in the Chartboost test below.
    ads.chartboost().startWithAppId("app", "signature");
    ads.chartboost().cacheInterstitial(CBLocation::Default());
    clock.run(0.2);
    admob->show();
    ads.chartboost().showInterstitial(CBLocation::Default());
    ASSERT_EQ(ads.screen().cards().size(), 2u);
    // The card shown last is the current one, and closing it uncovers the AdMob card right away,
    // without a pump in between.
    EXPECT_EQ(ads.screen().current()->network, "Chartboost");
    ads.screen().closeCurrent();
    EXPECT_EQ(ads.screen().current()->network, "AdMob");
}

TEST(SandboxPlatformTest, AnInstalledPlatformUninstallsItselfWhenItGoes) {
    {
        // The inner block ends this platform's life before the last check; its destructor has to
        // clear the installed pointer, which would otherwise dangle.
        SandboxPlatform ads(nullptr);
        AdPlatform::install(&ads);
        EXPECT_EQ(AdPlatform::current(), &ads);
    }
    EXPECT_EQ(AdPlatform::current(), nullptr);
}

// ---- Unity Ads ----

struct UnityJournal : UnityAdsListener {
    // One list for all four callbacks, so a test can check the order between different kinds of
    // event as well as their text.
    std::vector<std::string> heard;
    void OnUnityAdsReady(const std::string& p) override { heard.push_back("ready " + p); }
    void OnUnityAdsDidFinish(const std::string& p, ShowResult r) override {
        heard.push_back("finish " + p + " " + std::string(showResultName(r)));
    }
    void OnUnityAdsDidError(const std::string& m) override { heard.push_back("error " + m); }
    void OnUnityAdsDidStart(const std::string& p) override { heard.push_back("start " + p); }
};

TEST(SandboxUnityAdsTest, PlacementsLoadOnStartAndAShownOneWaitsForTheNextStart) {
    SandboxConfig config = everythingFills(0.1, 1.0);
    // Banner loads are made to fail, so every initialize in this test also yields one "No ads
    // available" error.
    config.behaviour(Network::UnityAds, AdFormat::Banner).fillRate = 0.0;
    config.behaviour(Network::UnityAds, AdFormat::Banner).failure = "No ads available";
    SandboxPlatform ads(nullptr, config);
    Clock clock{ads};
    UnityJournal listener;
    auto alive = std::make_shared<char>(0);
    ads.unityAds().addListener(listener, alive);
    // Added twice on purpose: each event is still heard once in the lists below, so a repeated
    // registration has no effect.
    ads.unityAds().addListener(listener, alive);
    EXPECT_FALSE(ads.unityAds().isReady("video")) << "nothing before the start";

    ads.unityAds().initialize("game", false);
    clock.run(0.2);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"error No ads available", "ready rewardedVideo", "ready video"}));
    EXPECT_TRUE(ads.unityAds().isReady());

    listener.heard.clear();
    ads.unityAds().show("video");
    // Showing uses the placement up at once, before the ad has ended.
    EXPECT_FALSE(ads.unityAds().isReady("video"));
    // Longer than the 1.0 s ad, so it finishes by itself and reports Finished without a close.
    clock.run(1.1);
    // The placement hasn't been loaded again, so this show fails: the listener hears an error and
    // then a finish with the result Failed.
    ads.unityAds().show("video");
    clock.run(0.1);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"start video", "finish video Finished",
                                        "error Placement video is not ready", "finish video Failed"}));

    listener.heard.clear();
    // rewardedVideo was never shown and is still ready, so it isn't announced again; the banner
    // fails once more.
    ads.unityAds().initialize("game", false);  // only the shown placement loads again
    clock.run(0.2);
    ads.unityAds().show("video");
    // Only 0.3 s of the 1.0 s ad have played when it is closed, which makes the result Skipped.
    clock.run(0.3);
    ads.screen().closeCurrent();
    clock.run(0.1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"error No ads available", "ready video",
                                                        "start video", "finish video Skipped"}));
}

// ---- AppLovin ----

struct Receiver : engine::Component, AppLovinEventReceiver {
    // Raw event strings in order of arrival, kept as they come so that the exact wording and its
    // separators are tested.
    std::vector<std::string> events;
    void onAppLovinEventReceived(const std::string& e) override { events.push_back(e); }
};

// Supplies the engine and scene in which the platform looks up the event receiver.
class SandboxAppLovinTest : public testing_support::EngineFixture {};

TEST_F(SandboxAppLovinTest, EventsGoToTheNamedReceiverFoundWhenEachIsDelivered) {
    Receiver* receiver = nullptr;
    load([&](engine::Scene& s) {
        // The receiver sits on a child object, which shows that the name alone finds it below the
        // root.
        receiver = &s.createObject("Root").addChild("Events").addComponent<Receiver>();
    });
    SandboxPlatform ads(engine.get(), everythingFills(0.1, 1.0));
    Clock clock{ads};
    AppLovinSdk& appLovin = ads.appLovin();
    appLovin.initializeSdk();
    appLovin.setEventReceiver("Events");
    appLovin.preloadInterstitial();
    appLovin.loadRewardedInterstitial();
    clock.run(0.2);
    appLovin.showRewardedInterstitial();
    // Runs past the 1.0 s ad, which then approves the reward and hides itself without a close. The
    // interstitial is only preloaded at this point, so it adds nothing but LOADEDINTER.
    clock.run(1.1);
    EXPECT_EQ(receiver->events,
              (std::vector<std::string>{"LOADEDINTER", "LOADEDREWARDED", "DISPLAYEDREWARDED",
                                        "REWARDAPPROVEDINFO|10|Coins", "HIDDENREWARDED"}));
    // The journal says only whether a key was set, never the key itself.
    EXPECT_EQ(ads.journal().calls("initializeSdk")[0].arg("sdkKey"), "set");

    appLovin.showInterstitial();
    // Destroying the root takes the child and its Receiver along, so `receiver` must not be read
    // from here on. The interstitial is still open, which leaves its close event to be delivered
    // to a name that no longer exists.
    engine->find("Root")->destroy();
    frames(1);
    ads.screen().closeCurrent();
    clock.run(0.1);  // the receiver is gone: the event finds nobody
    SUCCEED();
}

TEST(SandboxAppLovinKeyTest, WithoutAWellFormedKeyNothingLoads) {
    // No key, a key one character short, and one of the right length (85 + 1 = 86) that ends in a
    // character the form doesn't allow.
    for (const std::string& key : {std::string(), std::string(85, 'a'), std::string(85, 'a') + "_"}) {
        SandboxConfig config = everythingFills(0.1);
        config.appLovinSdkKey = key;
        SandboxPlatform ads(nullptr, config);
        ads.appLovin().initializeSdk();
        ads.appLovin().preloadInterstitial();
        // Far beyond the 0.1 s latency, so a load that had been accepted would have been answered
        // by now.
        ads.pump(1.0);
        EXPECT_FALSE(ads.appLovin().hasPreloadedInterstitial());
        EXPECT_EQ(ads.journal().calls("initializeSdk")[0].arg("sdkKey"),
                  key.empty() ? "missing" : "malformed");
    }
}

// ---- Chartboost ----

TEST(SandboxChartboostTest, AnInterstitialShowsOnlyWhenEveryoneAgreesAndIsCachedAgainAfterItsClose) {
    SandboxConfig config = everythingFills(0.1);
    SandboxPlatform ads(nullptr, config);
    Clock clock{ads};
    ChartboostSdk& cb = ads.chartboost();
    auto owner = std::make_shared<char>(0);
    bool agree = false;
    std::vector<std::string> heard;
    // `agree` is captured by reference, so the same handler can refuse the first show and allow
    // the second.
    cb.events().shouldDisplayInterstitial.subscribe(owner, [&](const CBLocation&) { return agree; });
    cb.events().didCacheInterstitial.subscribe(
        owner, [&](const CBLocation& l) { heard.push_back("cached " + l.name); });
    cb.events().didFailToLoadInterstitial.subscribe(owner, [&](const CBLocation&, CBImpressionError e) {
        heard.push_back("failed " + std::string(impressionErrorName(e)));
    });

    // Asked before startWithAppId, so it fails, and the failure too arrives only through the
    // clock.
    cb.cacheInterstitial(CBLocation::Default());
    clock.run(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed SessionNotStarted"}));

    cb.startWithAppId("app", "signature");
    // Makes the location load again after its ad is closed, which the end of this test relies on.
    cb.setAutoCacheAds(true);
    cb.cacheInterstitial(CBLocation::Default());
    clock.run(0.2);
    cb.showInterstitial(CBLocation::Default());
    EXPECT_FALSE(ads.screen().current().has_value()) << "a no keeps it cached and off the screen";
    EXPECT_TRUE(cb.hasInterstitial(CBLocation::Default()));

    agree = true;
    cb.showInterstitial(CBLocation::Default());
    EXPECT_TRUE(ads.screen().current().has_value());
    // A show that goes ahead uses up the cached ad, whereas the refused one above left it in
    // place.
    EXPECT_FALSE(cb.hasInterstitial(CBLocation::Default()));
    ads.screen().closeCurrent();
    // Long enough for the close to be delivered and for the 0.1 s reload that follows it.
    clock.run(0.2);
    EXPECT_TRUE(cb.hasInterstitial(CBLocation::Default()));
    EXPECT_EQ(heard.back(), "cached Default");
}

// ---- Audience Network ----

TEST(SandboxAudienceNetworkTest, ABannerShowsOnlyOnceLoadedAndGoesWhenDisposed) {
    SandboxPlatform ads(nullptr, everythingFills(0.2));
    Clock clock{ads};
    auto banner = ads.audienceNetwork().createBannerView("placement", AudienceAdSize::Banner50);
    // Nothing is loaded yet, so this show puts nothing on the screen.
    banner->show(AudienceBannerPosition::Bottom);
    EXPECT_TRUE(ads.screen().visibleBanners().empty());
    banner->load();
    clock.run(0.3);
    // Asked again now that the 0.2 s load is done, and visible at once without another pump.
    banner->show(AudienceBannerPosition::Bottom);
    ASSERT_EQ(ads.screen().visibleBanners().size(), 1u);
    EXPECT_EQ(ads.screen().visibleBanners()[0].position, "bottom");
    // Disposing removes the banner immediately, not on the next pump.
    banner->dispose();
    EXPECT_TRUE(ads.screen().banners().empty());
}

}  // namespace
}  // namespace adsdk
