/*
 * Pins down which network's ad comes up, and which SDK calls are made, when the manager is asked
 * for an interstitial or a rewarded video. The tables use fill rates of 1 or 0, so no outcome
 * hangs on chance. Their tests set the rates, start the engine, wait a second for start-up loads,
 * call forget(), then ask the manager and compare the whole journal in order; where an ad is
 * shown, the screen is read a frame later. The last two tests check that an ad on screen and its
 * replacement don't disturb each other.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

using Texts = std::vector<std::string>;

// The calls one load makes, in order. Journals are compared by equality, so a change to the order
// or text of these calls breaks the rows that use the list.
const Texts kFbInterstitialLoad{"Audience Network.createInterstitial(placement=fb-inter)",
                                "Audience Network.registerInterstitial(placement=fb-inter, object=Ads)",
                                "Audience Network.loadInterstitial(placement=fb-inter)"};
const Texts kAdmobInterstitialRequest{"AdMob.createInterstitial(unit=admob-inter)",
                                      "AdMob.loadInterstitial(unit=admob-inter, npa=0)"};

// Strings the parts together in the order given: join({{a}, {b, c}}) gives {a, b, c}. Rows need it
// because a show and the requests around it end up in one flat journal.
Texts join(std::initializer_list<Texts> parts) {
    Texts all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// Gives an empty text when no card is up, so a row can state that nothing shows in the same field
// as a network name.
std::string onScreen(adsdk::SandboxPlatform& ads) {
    auto card = ads.screen().current();
    return card ? card->network : "";
}

// ---- Interstitial priority ----

// Which of Audience Network, AdMob, AppLovin, Unity Ads hold a loaded interstitial ("1" each), and which
// network's interstitial the priority chain shows ("" for none).
struct PriorityCase {
    // The digit at position i belongs to order[i] in the test below: "0101" means AdMob and Unity
    // Ads are loaded, and AdMob is shown because it comes first.
    const char* ready;
    const char* shows;
};

class InterstitialPriorityTest : public AdsTableTest<PriorityCase> {};

// The winner alone decides the calls: the networks before it were all empty, and the state of
// those after it makes no difference.
Texts priorityCalls(const std::string& shows) {
    if (shows == "Audience Network") {
        return {"Audience Network.showInterstitial(placement=fb-inter)"};
    }
    if (shows == "AdMob") {
        // AdMob is requested again right after its show, and Audience Network, which was found
        // empty, is loaded last.
        return join(
            {{"AdMob.showInterstitial(unit=admob-inter)"}, kAdmobInterstitialRequest, kFbInterstitialLoad});
    }
    if (shows == "AppLovin") {
        // Audience Network was empty here too, but this case asks only AdMob for a new ad.
        return join({{"AppLovin.showInterstitial()"}, kAdmobInterstitialRequest});
    }
    if (shows == "Unity Ads") {
        // Only AppLovin is asked for a new ad; Audience Network and AdMob get no request.
        return {"Unity Ads.show(placement=video)", "AppLovin.preloadInterstitial()"};
    }
    // With nothing loaded, all four are asked in chain order. Unity Ads is asked through
    // initialize, with no separate load call.
    return join(
        {kFbInterstitialLoad,
         kAdmobInterstitialRequest,
         {"AppLovin.preloadInterstitial()", "Unity Ads.initialize(gameId=unity-game, testMode=false)"}});
}

TEST_P(InterstitialPriorityTest, ShowsTheFirstLoadedNetworkAndAsksForWhatItsRowNames) {
    const PriorityCase& c = GetParam();
    const std::array<Network, 4> order{Network::AudienceNetwork, Network::AdMob, Network::AppLovin,
                                       Network::UnityAds};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Set before start(), because the loads made during start-up already depend on it.
        fill(order[i], AdFormat::Interstitial, c.ready[i] == '1' ? 1.0 : 0.0);
    }
    consent(1);
    start();
    seconds(1.0f);
    forget();

    manager->Show_Priority_InterStitialAd();
    // Compared before another frame runs, so the calls must be made inside the show call itself.
    // The card is looked for after the next frame.
    EXPECT_EQ(journal(), priorityCalls(c.shows));
    frames(1);
    EXPECT_EQ(onScreen(*ads), c.shows);
}

// All 16 combinations of four digits: eight begin with 1 and show Audience Network, four with 01
// show AdMob, two with 001 show AppLovin, 0001 shows Unity Ads and 0000 nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryCombination, InterstitialPriorityTest,
    ::testing::Values(PriorityCase{"0000", ""}, PriorityCase{"0001", "Unity Ads"},
                      PriorityCase{"0010", "AppLovin"}, PriorityCase{"0011", "AppLovin"},
                      PriorityCase{"0100", "AdMob"}, PriorityCase{"0101", "AdMob"},
                      PriorityCase{"0110", "AdMob"}, PriorityCase{"0111", "AdMob"},
                      PriorityCase{"1000", "Audience Network"}, PriorityCase{"1001", "Audience Network"},
                      PriorityCase{"1010", "Audience Network"}, PriorityCase{"1011", "Audience Network"},
                      PriorityCase{"1100", "Audience Network"}, PriorityCase{"1101", "Audience Network"},
                      PriorityCase{"1110", "Audience Network"}, PriorityCase{"1111", "Audience Network"}),
    [](const auto& info) { return std::string("Ready") + info.param.ready; });

// ---- Each network's own show and its fall-back ----

struct OwnShowCase {
    const char* name;
    void (AdsManager::*show)();
    std::vector<Network> loaded;  // networks whose interstitial is loaded (or cached)
    Texts calls;
    const char* shows;
};

class OwnFallbackTest : public AdsTableTest<OwnShowCase> {};

TEST_P(OwnFallbackTest, ShowsItsOwnInterstitialOrFallsThrough) {
    const OwnShowCase& c = GetParam();
    // All rates go to 0 first and the row's networks are raised to 1 afterwards; the other order
    // would wipe them out. Networks a row doesn't list are therefore sure to be empty.
    fillAll(AdFormat::Interstitial, 0.0);
    for (Network n : c.loaded) {
        fill(n, AdFormat::Interstitial, 1.0);
    }
    consent(1);
    start();
    seconds(1.0f);
    forget();

    std::invoke(c.show, manager);
    EXPECT_EQ(journal(), c.calls);
    frames(1);
    EXPECT_EQ(onScreen(*ads), c.shows);
}

// An empty Audience Network or Chartboost first asks for a new ad of its own, then falls to AdMob.
// AdMob requests again after its show or its fall-back. AppLovin is called even when it has
// nothing loaded, so a row can list its show call and still expect an empty screen.
INSTANTIATE_TEST_SUITE_P(
    EveryNetwork, OwnFallbackTest,
    ::testing::Values(
        OwnShowCase{"AudienceNetworkLoaded",
                    &AdsManager::ShowInterstitial_FB,
                    {Network::AudienceNetwork},
                    {"Audience Network.showInterstitial(placement=fb-inter)"},
                    "Audience Network"},
        OwnShowCase{"AudienceNetworkEmptyFallsToAdmob",
                    &AdsManager::ShowInterstitial_FB,
                    {Network::AdMob},
                    join({kFbInterstitialLoad,
                          {"AdMob.showInterstitial(unit=admob-inter)"},
                          kAdmobInterstitialRequest}),
                    "AdMob"},
        OwnShowCase{"AudienceNetworkEmptyFallsThroughAdmobToAppLovin",
                    &AdsManager::ShowInterstitial_FB,
                    {Network::AppLovin},
                    join({kFbInterstitialLoad, {"AppLovin.showInterstitial()"}, kAdmobInterstitialRequest}),
                    "AppLovin"},
        OwnShowCase{"ChartboostCached",
                    &AdsManager::ShowChartBoost,
                    {Network::Chartboost},
                    {"Chartboost.showInterstitial(location=Default)"},
                    "Chartboost"},
        OwnShowCase{"ChartboostEmptyCachesAndFallsToAdmob",
                    &AdsManager::ShowChartBoost,
                    {Network::AdMob},
                    join({{"Chartboost.cacheInterstitial(location=Default)",
                           "AdMob.showInterstitial(unit=admob-inter)"},
                          kAdmobInterstitialRequest}),
                    "AdMob"},
        OwnShowCase{"ChartboostEmptyFallsThroughToAppLovin",
                    &AdsManager::ShowChartBoost,
                    {Network::AppLovin},
                    join({{"Chartboost.cacheInterstitial(location=Default)", "AppLovin.showInterstitial()"},
                          kAdmobInterstitialRequest}),
                    "AppLovin"},
        OwnShowCase{"AdmobLoadedShowsAndRequestsAgain",
                    &AdsManager::ShowInterstitial_Admob,
                    {Network::AdMob},
                    join({{"AdMob.showInterstitial(unit=admob-inter)"}, kAdmobInterstitialRequest}),
                    "AdMob"},
        OwnShowCase{"AdmobEmptyFallsToAppLovinAndRequestsAgain",
                    &AdsManager::ShowInterstitial_Admob,
                    {},
                    join({{"AppLovin.showInterstitial()"}, kAdmobInterstitialRequest}),
                    ""},
        OwnShowCase{"UnityReady",
                    &AdsManager::ShowUnityAd,
                    {Network::UnityAds},
                    {"Unity Ads.show(placement=video)"},
                    "Unity Ads"},
        OwnShowCase{"UnityNotReadyFallsToAppLovin",
                    &AdsManager::ShowUnityAd,
                    {Network::AppLovin},
                    {"AppLovin.showInterstitial()"},
                    "AppLovin"},
        OwnShowCase{"AppLovinHasNoFurtherFallBack",
                    &AdsManager::ShowAppLovin,
                    {Network::AdMob},
                    {"AppLovin.showInterstitial()"},
                    ""}),
    [](const auto& info) { return info.param.name; });

// ---- Rewarded availability and show ----

// Which of AppLovin, AdMob, Unity Ads, Audience Network have a rewarded video ready.
struct AvailabilityCase {
    const char* ready;
    int asked;  // how many networks are asked, in that order
};

class RewardedAvailabilityTest : public AdsTableTest<AvailabilityCase> {};

TEST_P(RewardedAvailabilityTest, AsksInOrderUntilOneIsReadyElseAsksAllToLoad) {
    const AvailabilityCase& c = GetParam();
    const std::array<Network, 4> order{Network::AppLovin, Network::AdMob, Network::UnityAds,
                                       Network::AudienceNetwork};
    // Index i must mean the same network here and in order. The log serves as the trace of a
    // check, because asking a network leaves nothing in the journal.
    const std::array<const char*, 4> checkLines{
        "Check_ApplovinRewardedVideo At Adsmanager", "Check_ShowAdmob_RewardAd At Adsmanager",
        "Check_Unity_RewardAd At Adsmanager", "Check_FB_RewardedVideo At Adsmanager"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        fill(order[i], AdFormat::Rewarded, c.ready[i] == '1' ? 1.0 : 0.0);
    }
    consent(1);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    seconds(1.0f);
    forget();

    const bool anyReady = std::string(c.ready) != "0000";
    EXPECT_EQ(manager->CheckRewardedVideoIsAvailable(), anyReady);
    for (std::size_t i = 0; i < checkLines.size(); ++i) {
        // For "0100" asked is 2, so the first two lines must be logged and the last two must not:
        // networks after the first ready one aren't asked.
        EXPECT_EQ(logged(checkLines[i]), static_cast<int>(i) < c.asked) << checkLines[i];
    }
    // Expected only for "0000", in the same network order as the checks. AppLovin and Unity Ads go
    // through initialisation, while AdMob and Audience Network each create a new ad object.
    const Texts loads{"AppLovin.initializeSdk(sdkKey=set)",
                      "AppLovin.setEventReceiver(object=ApplovinCustomEvents)",
                      "AppLovin.loadRewardedInterstitial()",
                      "AdMob.createRewardedAd(unit=admob-reward)",
                      "AdMob.loadRewardedAd(unit=admob-reward, npa=0)",
                      "Unity Ads.initialize(gameId=unity-game, testMode=false)",
                      "Audience Network.createRewardedVideo(placement=fb-reward)",
                      "Audience Network.registerRewardedVideo(placement=fb-reward, object=Ads)",
                      "Audience Network.loadRewardedVideo(placement=fb-reward)"};
    EXPECT_EQ(journal(), anyReady ? Texts{} : loads);
}

// The number is the position of the first 1, counted from one. "0001" and "0000" both reach all
// four networks; the return value and the load calls tell them apart.
INSTANTIATE_TEST_SUITE_P(EveryCombination, RewardedAvailabilityTest,
                         ::testing::Values(AvailabilityCase{"0000", 4}, AvailabilityCase{"0001", 4},
                                           AvailabilityCase{"0010", 3}, AvailabilityCase{"0011", 3},
                                           AvailabilityCase{"0100", 2}, AvailabilityCase{"0101", 2},
                                           AvailabilityCase{"0110", 2}, AvailabilityCase{"0111", 2},
                                           AvailabilityCase{"1000", 1}, AvailabilityCase{"1001", 1},
                                           AvailabilityCase{"1010", 1}, AvailabilityCase{"1011", 1},
                                           AvailabilityCase{"1100", 1}, AvailabilityCase{"1101", 1},
                                           AvailabilityCase{"1110", 1}, AvailabilityCase{"1111", 1}),
                         [](const auto& info) { return std::string("Ready") + info.param.ready; });

// Which of Audience Network, AppLovin, AdMob, Unity Ads have a rewarded video ready, and which one shows.
struct RewardedShowCase {
    // Showing uses another order than the availability check: "1000" means Audience Network here
    // but AppLovin in the table above, so rows can't be copied between the two.
    const char* ready;
    const char* shows;
};

class RewardedShowTest : public AdsTableTest<RewardedShowCase> {};

TEST_P(RewardedShowTest, ShowsTheFirstReadyInItsOwnOrderAndRequestsNothingWhenNoneIs) {
    const RewardedShowCase& c = GetParam();
    const std::array<Network, 4> order{Network::AudienceNetwork, Network::AppLovin, Network::AdMob,
                                       Network::UnityAds};
    for (std::size_t i = 0; i < order.size(); ++i) {
        fill(order[i], AdFormat::Rewarded, c.ready[i] == '1' ? 1.0 : 0.0);
    }
    consent(1);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    seconds(1.0f);
    forget();

    manager->ShowRewardedVideo();
    const std::string shows = c.shows;
    // At most one call is expected. With nothing ready the list is empty: unlike the availability
    // check, showing doesn't ask any network to load.
    const Texts expected = shows == "Audience Network"
                               ? Texts{"Audience Network.showRewardedVideo(placement=fb-reward)"}
                           : shows == "AppLovin"  ? Texts{"AppLovin.showRewardedInterstitial()"}
                           : shows == "AdMob"     ? Texts{"AdMob.showRewardedAd(unit=admob-reward)"}
                           : shows == "Unity Ads" ? Texts{"Unity Ads.show(placement=rewardedVideo)"}
                                                  : Texts{};
    EXPECT_EQ(journal(), expected);
    frames(1);
    EXPECT_EQ(onScreen(*ads), shows);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCombination, RewardedShowTest,
    ::testing::Values(
        RewardedShowCase{"0000", ""}, RewardedShowCase{"0001", "Unity Ads"},
        RewardedShowCase{"0010", "AdMob"}, RewardedShowCase{"0011", "AdMob"},
        RewardedShowCase{"0100", "AppLovin"}, RewardedShowCase{"0101", "AppLovin"},
        RewardedShowCase{"0110", "AppLovin"}, RewardedShowCase{"0111", "AppLovin"},
        RewardedShowCase{"1000", "Audience Network"}, RewardedShowCase{"1001", "Audience Network"},
        RewardedShowCase{"1010", "Audience Network"}, RewardedShowCase{"1011", "Audience Network"},
        RewardedShowCase{"1100", "Audience Network"}, RewardedShowCase{"1101", "Audience Network"},
        RewardedShowCase{"1110", "Audience Network"}, RewardedShowCase{"1111", "Audience Network"}),
    [](const auto& info) { return std::string("Ready") + info.param.ready; });

// ---- Ad objects replaced while on screen ----

using ReplacedAdTest = AdsFixture;

TEST_F(ReplacedAdTest, AnInterstitialReplacedWhileOnScreenStaysUpUntilClosedAndStillReportsItsClose) {
    consent(1);
    start();
    seconds(1.0f);
    manager->ShowInterstitial_Admob();  // shows, then puts a fresh interstitial into the slot
    frames(1);
    ASSERT_EQ(onScreen(*ads), "AdMob");
    // Gives the replacement time to load while the first ad is still up, so two AdMob
    // interstitials exist when the close comes.
    seconds(0.5f);
    ASSERT_TRUE(AdsManager::admob_Interstitial->isLoaded()) << "the slot holds the new one";
    log.clearLines();

    EXPECT_TRUE(ads->screen().closeCurrent());
    frames(1);
    EXPECT_EQ(onScreen(*ads), "");
    // Exactly one: the ad that left the slot still reports its close, and the new one reports
    // nothing.
    EXPECT_EQ(log.count("HandleAdClosed event received"), 1);
}

TEST_F(ReplacedAdTest, AFreshRewardedVideoRequestedWhileOneIsOnScreenSurvivesItsClose) {
    consent(1);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    seconds(1.0f);
    manager->Show_FB_RewardedVideo();
    frames(1);
    ASSERT_EQ(onScreen(*ads), "Audience Network");
    // Puts a new object into the slot while the old video is still on screen, so the old one's
    // close arrives afterwards.
    manager->LoadRewardedVideo_FB();
    auto fresh = AdsManager::rewardedVideoAd_FB;

    ads->screen().closeCurrent();
    frames(1);
    EXPECT_TRUE(logged("Rewarded video ad did close."));
    // Handling the close must not clear or replace the slot, as it now holds a different ad from
    // the one that closed.
    EXPECT_EQ(AdsManager::rewardedVideoAd_FB, fresh);
    seconds(0.5f);
    // Still being in the slot isn't enough: the fresh video must also have finished loading and be
    // ready to show.
    EXPECT_TRUE(manager->Check_FB_RewardedVideo());
}

}  // namespace
}  // namespace game::testing
