/*
 * Checks two kinds of silence: a disabled ad network takes no calls, and nothing is logged while
 * the debug switch is off. The first suite clears one network's enable flag, starts the manager,
 * runs that network's operations from a table, and then looks at the call journal, the log and the
 * screen. The second plays one long scripted session with the switch off and again with it on.
 * Both pass their settings through the function given to start(), and both let time run before the
 * final checks so that delayed work can show itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

using Op = std::function<void(AdsManager&)>;

// The name does two jobs: it selects the network's entries in the call journal, so it must match
// the spelling used there, and without its spaces it names the test. Operations are std::function
// so that member functions can sit beside lambdas that supply an argument.
struct DisabledCase {
    const char* name;
    bool AdsManager::*enable;
    std::vector<Op> operations;
    std::vector<bool (AdsManager::*)()> checks;
};

class DisabledNetworkTest : public AdsTableTest<DisabledCase> {};

TEST_P(DisabledNetworkTest, EveryOperationOfADisabledNetworkDoesNothingAndLogsNothing) {
    const DisabledCase& c = GetParam();
    consent(1);
    start([&c](AdsManager& m) {
        m.*c.enable = false;
        // With the rewarded-video flag on, silence from the rewarded operations has to come from
        // the cleared enable flag.
        m.RewardedVideoActive = true;
    });
    seconds(1.0f);
    // Filtered by name, since the other networks are not disabled here. The later check reads the
    // unfiltered journal, so a call handed on to another network is caught as well.
    EXPECT_TRUE(journal(c.name).empty()) << "start-up left it alone";

    forget();
    for (const Op& op : c.operations) {
        op(*manager);
    }
    // Chartboost lists no availability check, so this loop runs zero times for it.
    for (auto check : c.checks) {
        EXPECT_FALSE(std::invoke(check, manager));
    }
    // An operation may start a routine, as the Unity banner row does, so a second passes before
    // the journal is read.
    seconds(1.0f);
    EXPECT_TRUE(journal().empty()) << "no call, and no fall-back to another network";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(ads->screen().current().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    EachNetwork, DisabledNetworkTest,
    ::testing::Values(
        DisabledCase{"AdMob",
                     &AdsManager::Enable_AdmobAdNetwork,
                     {&AdsManager::InitializeGoogleMobileAds, &AdsManager::RequestBanner_Admob,
                      &AdsManager::ShowAdmob_Banner, &AdsManager::HideAdmob_Banner,
                      &AdsManager::RequestInterstitial_Admob, &AdsManager::ShowInterstitial_Admob,
                      &AdsManager::Request_Admob_RewardAdVideo, &AdsManager::ShowAdmob_RewardAd},
                     {&AdsManager::Check_Admob_RewardAd}},
        DisabledCase{"Audience Network",
                     &AdsManager::Enable_FaceBookAdNetwork,
                     {&AdsManager::LoadBanner_FB, [](AdsManager& m) { m.Show_Banner_FB(true); },
                      [](AdsManager& m) { m.Show_Banner_FB(false); }, &AdsManager::LoadInterstitial_FB,
                      &AdsManager::ShowInterstitial_FB, &AdsManager::LoadRewardedVideo_FB,
                      &AdsManager::Show_FB_RewardedVideo},
                     {&AdsManager::Check_FB_RewardedVideo}},
        DisabledCase{"Unity Ads",
                     &AdsManager::Enable_UnityAdNetwork,
                     {&AdsManager::InitUnityAd, [](AdsManager& m) { m.Show_UnityBanner(true); },
                      [](AdsManager& m) { m.Show_UnityBanner(false); },
                      [](AdsManager& m) { m.startRoutine(m.Show_Unity_BannerWhenReady()); },
                      &AdsManager::ShowUnityAd, &AdsManager::ShowUnity_RewardAd},
                     {&AdsManager::Check_Unity_RewardAd}},
        DisabledCase{"AppLovin",
                     &AdsManager::Enable_ApplovinAdNetwork,
                     {&AdsManager::InitApplovin, &AdsManager::InitApplovinRewardedVideo,
                      &AdsManager::ShowAppLovin, &AdsManager::ShowApplovinRewardedVideo},
                     {&AdsManager::Check_ApplovinRewardedVideo}},
        DisabledCase{
            "Chartboost",
            &AdsManager::Enable_ChartboostAdNetwork,
            {&AdsManager::CreateChartboost, &AdsManager::Cache_ChartBoostAds, &AdsManager::ShowChartBoost},
            {}}),
    [](const auto& info) {
        // Test names may not contain spaces, so "Audience Network" becomes "AudienceNetwork".
        std::string n = info.param.name;
        std::erase(n, ' ');
        return n;
    });

// A session that passes through every kind of line the subsystem writes: start-up, consent, banners,
// interstitials and rewarded videos of each network shown and closed, failures, and event texts.
void playSession(engine::Engine& game, AdsManager& m, adsdk::SandboxPlatform& ads,
                 const std::function<void(float)>& run) {
    m.SetGDPRActivation(true);
    run(3.5f);
    m.Show_Priority_InterStitialAd();
    run(0.2f);
    ads.screen().closeCurrent();
    run(0.2f);
    m.CheckRewardedVideoIsAvailable();
    m.ShowRewardedVideo();
    run(0.2f);
    ads.screen().closeCurrent();
    // The list compiles only because these member functions share one type; one that takes an
    // argument has to be called separately.
    for (auto show : {&AdsManager::ShowChartBoost, &AdsManager::ShowUnityAd, &AdsManager::ShowAppLovin,
                      &AdsManager::ShowAdmob_RewardAd, &AdsManager::ShowUnity_RewardAd,
                      &AdsManager::Show_FB_RewardedVideo, &AdsManager::ShowApplovinRewardedVideo,
                      &AdsManager::ShowBanner, &AdsManager::HideBanner}) {
        std::invoke(show, m);
        run(0.3f);
        // Closes until nothing is left, so that no ad from this round is still on screen when the
        // next one is asked for.
        while (ads.screen().closeCurrent()) {
        }
        run(0.3f);
    }
    // Failures and event texts are raised by hand from here on, so their log lines do not depend
    // on what the networks did above.
    ads.chartboost().events().didFailToLoadRewardedVideo.raise(adsdk::CBLocation::Default(),
                                                               adsdk::CBImpressionError::Internal);
    game.find("Ads/UnityAdsEventListener")
        ->getComponent<UnityAdsEventListener>()
        ->OnUnityAdsDidFinish("video", adsdk::ShowResult::Failed);
    game.find("Ads/ApplovinCustomEvents")
        ->getComponent<ApplovinCustomEvents>()
        ->onAppLovinEventReceived("HIDDENINTER");
    // Gives delayed reactions time to write their lines before the caller counts them.
    run(1.0f);
}

class DebugLogSwitchTest : public AdsTableTest<bool> {};

TEST_P(DebugLogSwitchTest, EveryLineOfTheSubsystemWaitsForTheDebugLogSwitch) {
    const bool debug = GetParam();
    fill(Network::AudienceNetwork, AdFormat::Banner, 0.0);  // banner failures and fall-backs too
    start([debug](AdsManager& m) {
        m.debugLogEnable = debug;
        m.RewardedVideoActive = true;
    });
    frames(1);
    playSession(*engine, *manager, *ads, [this](float s) { seconds(s); });
    // The lower bound gives the silent case its meaning: the same session does write plenty when
    // allowed to. The other branch compares whole vectors, so a failure prints the lines that
    // slipped out.
    if (debug) {
        EXPECT_GT(log.lines().size(), 60u);
    } else {
        EXPECT_EQ(log.lines(), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, DebugLogSwitchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace game::testing
