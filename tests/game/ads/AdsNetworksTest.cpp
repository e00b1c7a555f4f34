/*
 * Checks how the ad manager and its event receivers deal with each network: which ad units are
 * requested, what the consent value in a request is, which log lines an event writes and which
 * reload or restart follows. Tests prepare the state with consent() and the start() lambda, move
 * the clock until loads have answered, often clear journal and log with forget(), and then judge
 * one action by its recorded text. Events arrive in two ways: handed directly to a receiver, or
 * caused by an ad that ends or is closed on the sandbox screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Platform.h"
#include "engine/prefs/Preferences.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

using Texts = std::vector<std::string>;

bool contains(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Keeps the matching lines in their original order, so the result can be compared as a sequence as
// well as counted.
Texts callsNamed(const Texts& texts, const std::string& part) {
    Texts out;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(out),
                 [&](const std::string& t) { return t.find(part) != std::string::npos; });
    return out;
}

// ---- Test mode ----

struct TestModeCase {
    bool testMode;
    // The AdMob units expected in the journal for this mode; in test mode they replace the
    // configured ones in all three formats.
    const char *banner, *interstitial, *rewarded;
};

class TestModeTest : public AdsTableTest<TestModeCase> {};

TEST_P(TestModeTest, AdmobUsesThePublishedTestUnitsUnityAndAppLovinSwitchToTestAdsTheOthersDoNot) {
    const TestModeCase& c = GetParam();
    consent(1);
    start([&c](AdsManager& m) {
        m.TestAdsEnable = c.testMode;
        m.RewardedVideoActive = true;
        // With the Audience Network banner off, the banner requested after start-up is AdMob's,
        // which puts its unit in the journal.
        m.EnableFaceBook_Banner = false;
    });
    // Covers the short delay before the banner; a single frame would show the interstitial and
    // rewarded units only.
    seconds(1.0f);
    const Texts texts = journal();
    EXPECT_TRUE(contains(texts, "AdMob.initialize(appId=admob-app)"));
    EXPECT_TRUE(
        contains(texts, std::string("AdMob.createBanner(unit=") + c.banner + ", size=smart, position=top)"));
    EXPECT_TRUE(contains(texts, std::string("AdMob.createInterstitial(unit=") + c.interstitial + ")"));
    EXPECT_TRUE(contains(texts, std::string("AdMob.createRewardedAd(unit=") + c.rewarded + ")"));
    EXPECT_TRUE(contains(texts, std::string("Unity Ads.initialize(gameId=unity-game, testMode=") +
                                    (c.testMode ? "true" : "false") + ")"));
    // AppLovin is switched to test ads before each of its starts.
    const Texts appLovin = journal("AppLovin");
    // Counts the starts so that the check in the loop cannot pass merely because no start was
    // found. Two are expected, one for interstitials and one for rewarded videos.
    int starts = 0;
    for (std::size_t i = 0; i < appLovin.size(); ++i) {
        if (appLovin[i] == "AppLovin.initializeSdk(sdkKey=set)") {
            ++starts;
            // Comparing with testMode checks both directions: in test mode the switch must be the
            // call directly before the start, otherwise it must not be. The i > 0 test keeps the
            // look back inside the list when the start is the first entry.
            EXPECT_EQ(i > 0 && appLovin[i - 1] == "AppLovin.setTestAdsEnabled(enabled=true)", c.testMode);
        }
    }
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(contains(texts, "Audience Network.createInterstitial(placement=fb-inter)"));
    EXPECT_TRUE(contains(texts, "Chartboost.startWithAppId(appId=cb-app, appSignature=set)"));
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, TestModeTest,
                         ::testing::Values(TestModeCase{false, "admob-banner", "admob-inter", "admob-reward"},
                                           TestModeCase{true, "ca-app-pub-3940256099942544/6300978111",
                                                        "ca-app-pub-3940256099942544/1033173712",
                                                        "ca-app-pub-3940256099942544/5224354917"}),
                         [](const auto& info) { return info.param.testMode ? "TestMode" : "Configured"; });

// ---- The consent extra ----

struct NpaCase {
    // The value in the preferences before launch: -1 not asked, 0 declined, 1 agreed.
    int stored;
    const char* npa;
};

class NonPersonalisedTest : public AdsTableTest<NpaCase> {};

TEST_P(NonPersonalisedTest, EveryAdmobRequestCarriesNpaFromTheStoredConsent) {
    consent(GetParam().stored);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    frames(1);
    // Asked for explicitly, because the banner shown by default is Audience Network's, and with -1
    // stored no banner comes before an answer.
    manager->RequestBanner_Admob();
    seconds(1.0f);
    // The leading dot ties the match to method names that begin with "load", which leaves out the
    // create calls. One load each for interstitial, rewarded ad and banner makes three.
    const Texts loads = callsNamed(journal("AdMob"), ".load");
    // Without a fixed count, a missing request would go unnoticed, since the loop checks only the
    // loads it finds.
    ASSERT_EQ(loads.size(), 3u);
    for (const auto& call : loads) {
        EXPECT_NE(call.find(std::string("npa=") + GetParam().npa + ")"), std::string::npos) << call;
    }
}

// A stored -1 counts as no consent, the same as 0. The names add 1 to the value, giving Stored0 to
// Stored2, because a minus sign is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(NotAskedDeclinedAgreed, NonPersonalisedTest,
                         ::testing::Values(NpaCase{-1, "1"}, NpaCase{0, "1"}, NpaCase{1, "0"}),
                         [](const auto& info) { return "Stored" + std::to_string(info.param.stored + 1); });

using AdmobEventTest = AdsFixture;

TEST_F(AdmobEventTest, ARewardedAdPlayedToItsEndIsOpenedRewardedAndClosedWithoutPaying) {
    // Set to 1 s so that the 1.2 s waited after the show is enough for the ad to reach its end by
    // itself.
    ads->config().behaviour(Network::AdMob, AdFormat::Rewarded).duration = 1.0;
    consent(1);
    // Starts from a known balance, so that a payment for the 10 coins named in the event would
    // show up at the end.
    engine->prefs().setInt(keys::cash, 0);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    seconds(1.0f);
    // Drops the lines of the loading phase, leaving those that belong to the show.
    log.clearLines();
    manager->ShowAdmob_RewardAd();
    seconds(1.2f);
    // The order is part of the check: the reward is reported before the ad is closed.
    EXPECT_EQ(callsNamed(log.lines(), "Handle"),
              (Texts{"HandleRewardedAdOpening event received",
                     "HandleRewardedAdRewarded event received for 10 coins",
                     "HandleRewardedAdClosed event received"}));
    EXPECT_EQ(engine->prefs().getInt(keys::cash), 0);
}

// ---- AppLovin events ----

struct AppLovinEventCase {
    const char* name;
    const char* event;
    // The exact log afterwards, in order; empty when the event must be ignored.
    Texts lines;
    // The exact journal afterwards: a closed ad asks for its replacement, the other events call
    // nothing.
    Texts reloads;
};

class AppLovinEventTest : public AdsTableTest<AppLovinEventCase> {};

// Hands the text directly to the receiver, with no ad on screen, so the outcome depends on the
// text alone. Interstitial and rewarded events are matched in separate lists, so one text can act
// once in each.
TEST_P(AppLovinEventTest, EachListActsOnItsFirstMatchingRow) {
    const AppLovinEventCase& c = GetParam();
    consent(1);
    start();
    seconds(1.0f);
    // Clears what start-up and the first loads recorded; both lists are compared whole below.
    forget();
    auto* receiver = engine->find("Ads/ApplovinCustomEvents")->getComponent<ApplovinCustomEvents>();
    receiver->onAppLovinEventReceived(c.event);
    EXPECT_EQ(log.lines(), c.lines);
    EXPECT_EQ(journal(), c.reloads);
}

// The order of the rows decides, not the order within the text: "LOADEDINTER|DISPLAYEDINTER" gives
// only the line for a shown ad. Some rows accept surrounding text, as
// "REWARDAPPROVEDINFO|10|Coins" shows, but LOADINTERFAILED must be the entire text, so
// "xLOADINTERFAILED!" does nothing. "HIDDENINTER HIDDENREWARDED" matches one row of each list and
// therefore causes two lines and two reloads.
INSTANTIATE_TEST_SUITE_P(
    Texts, AppLovinEventTest,
    ::testing::Values(
        AppLovinEventCase{"Displayed", "DISPLAYEDINTER", {"Applovin interstitial is shown now"}, {}},
        AppLovinEventCase{"Hidden",
                          "HIDDENINTER",
                          {"Applovin interstitial was closed"},
                          {"AppLovin.preloadInterstitial()"}},
        AppLovinEventCase{"Loaded", "LOADEDINTER", {"Applovin interstitial ad was successfully loaded."}, {}},
        AppLovinEventCase{
            "LoadFailedEquals", "LOADINTERFAILED", {"Applovin interstitial ad failed to load."}, {}},
        AppLovinEventCase{"LoadFailedWithTextAround", "xLOADINTERFAILED!", {}, {}},
        AppLovinEventCase{"FirstRowOfTheListWins",
                          "LOADEDINTER|DISPLAYEDINTER",
                          {"Applovin interstitial is shown now"},
                          {}},
        AppLovinEventCase{
            "RewardApproved", "REWARDAPPROVEDINFO|10|Coins", {"Applovin Rewarded ad display"}, {}},
        AppLovinEventCase{
            "RewardedLoaded", "LOADEDREWARDED", {"Applovin rewarded video was successfully loaded."}, {}},
        AppLovinEventCase{
            "RewardedLoadFailed", "LOADREWARDEDFAILED", {"Applovin rewarded video failed to load."}, {}},
        AppLovinEventCase{"RewardedHidden",
                          "HIDDENREWARDED",
                          {"Applovin rewarded video was closed"},
                          {"AppLovin.loadRewardedInterstitial()"}},
        AppLovinEventCase{"OneRowOfEachList",
                          "HIDDENINTER HIDDENREWARDED",
                          {"Applovin interstitial was closed", "Applovin rewarded video was closed"},
                          {"AppLovin.preloadInterstitial()", "AppLovin.loadRewardedInterstitial()"}},
        AppLovinEventCase{"NoRow", "VIDEOBEGAN", {}, {}}),
    [](const auto& info) { return info.param.name; });

using AppLovinTest = AdsFixture;

// The replacement must not depend on logging: with debugLogEnable off the preload call still
// appears in the journal, while the log stays empty to the end.
TEST_F(AppLovinTest, AClosedInterstitialIsReplacedAtOnceWithTheLogOffToo) {
    consent(1);
    start([](AdsManager& m) { m.debugLogEnable = false; });
    seconds(1.0f);
    manager->ShowAppLovin();
    frames(1);
    // Makes sure that the ad about to be closed is AppLovin's and not one from another network.
    ASSERT_EQ(ads->screen().current()->network, "AppLovin");
    forget();
    ads->screen().closeCurrent();
    frames(2);
    EXPECT_EQ(journal(), (Texts{"AppLovin.preloadInterstitial()"}));
    // Gives the new preload time to answer; the call alone does not make an ad available.
    seconds(0.2f);
    EXPECT_TRUE(ads->appLovin().hasPreloadedInterstitial());
    EXPECT_TRUE(log.lines().empty());
}

class AppLovinPlatformTest : public AdsTableTest<std::pair<const char*, bool>> {};

TEST_P(AppLovinPlatformTest, AppLovinIsLeftOutOnlyInTheDesktopEditors) {
    const auto [platform, active] = GetParam();
    // Set before start(), since the platform name already decides whether AppLovin is started at
    // all.
    engine->platform().setName(platform);
    consent(1);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    seconds(1.0f);
    EXPECT_EQ(!journal("AppLovin").empty(), active);
    forget();
    // After 1 s the rewarded video has had time to load, so the result here depends on the
    // platform alone.
    EXPECT_EQ(manager->Check_ApplovinRewardedVideo(), active);
    manager->ShowAppLovin();
    // On a platform without AppLovin the show has to return without even a log line; elsewhere it
    // writes at least one.
    EXPECT_EQ(!log.lines().empty(), active);
}

INSTANTIATE_TEST_SUITE_P(Platforms, AppLovinPlatformTest,
                         ::testing::Values(std::pair{"OSXEditor", false}, std::pair{"WindowsEditor", false},
                                           std::pair{"Android", true}, std::pair{"LinuxPlayer", true}),
                         [](const auto& info) { return info.param.first; });

// ---- Chartboost events ----

using adsdk::CBLocation;
using adsdk::ChartboostEvents;

struct ChartboostEventCase {
    const char* name;
    // Raises one event with fixed arguments, on the same event set the component listens to.
    std::function<void(ChartboostEvents&)> raise;
    // The line expected in the log; an empty text means that the event must write nothing.
    const char* line;
};

class ChartboostEventTest : public AdsTableTest<ChartboostEventCase> {};

TEST_P(ChartboostEventTest, EachEventWritesItsLine) {
    start();
    // Gives the component a frame to come up before the events are raised.
    frames(1);
    forget();
    GetParam().raise(ads->chartboost().events());
    const std::string line = GetParam().line;
    // Compares the entire log, so a handler attached twice or a second line for the same event
    // fails as well.
    EXPECT_EQ(log.lines(), line.empty() ? Texts{} : Texts{line});
}

const CBLocation kHere = CBLocation::Default();

// Twenty rows cover nineteen events, because didInitialize is raised with both true and false. The
// two shouldDisplay events return an answer to the caller, so their rows also check that it is
// true. ClickPaused is the one row that expects no line.
INSTANTIATE_TEST_SUITE_P(
    Nineteen, ChartboostEventTest,
    ::testing::Values(
        ChartboostEventCase{"Initialized", [](ChartboostEvents& e) { e.didInitialize.raise(true); },
                            "didInitialize: True"},
        ChartboostEventCase{"NotInitialized", [](ChartboostEvents& e) { e.didInitialize.raise(false); },
                            "didInitialize: False"},
        ChartboostEventCase{"InterstitialLoadFailed",
                            [](ChartboostEvents& e) {
                                e.didFailToLoadInterstitial.raise(kHere, adsdk::CBImpressionError::NoAdFound);
                            },
                            "didFailToLoadInterstitial: NoAdFound at location Default"},
        ChartboostEventCase{"InterstitialDismissed",
                            [](ChartboostEvents& e) { e.didDismissInterstitial.raise(kHere); },
                            "didDismissInterstitial: Default"},
        ChartboostEventCase{"InterstitialClosed",
                            [](ChartboostEvents& e) { e.didCloseInterstitial.raise(kHere); },
                            "didCloseInterstitial: Default"},
        ChartboostEventCase{"InterstitialClicked",
                            [](ChartboostEvents& e) { e.didClickInterstitial.raise(kHere); },
                            "didClickInterstitial: Default"},
        ChartboostEventCase{"InterstitialCached",
                            [](ChartboostEvents& e) { e.didCacheInterstitial.raise(kHere); },
                            "didCacheInterstitial: Default"},
        ChartboostEventCase{
            "ShouldDisplayInterstitial",
            [](ChartboostEvents& e) { EXPECT_TRUE(e.shouldDisplayInterstitial.raise(kHere)); },
            "shouldDisplayInterstitial @Default : True"},
        ChartboostEventCase{"InterstitialDisplayed",
                            [](ChartboostEvents& e) { e.didDisplayInterstitial.raise(kHere); },
                            "didDisplayInterstitial: Default"},
        ChartboostEventCase{
            "ClickNotRecorded",
            [](ChartboostEvents& e) { e.didFailToRecordClick.raise(kHere, adsdk::CBClickError::UriInvalid); },
            "didFailToRecordClick: UriInvalid at location: Default"},
        ChartboostEventCase{"RewardedLoadFailed",
                            [](ChartboostEvents& e) {
                                e.didFailToLoadRewardedVideo.raise(kHere,
                                                                   adsdk::CBImpressionError::NetworkFailure);
                            },
                            "didFailToLoadRewardedVideo: NetworkFailure at location Default"},
        ChartboostEventCase{"RewardedDismissed",
                            [](ChartboostEvents& e) { e.didDismissRewardedVideo.raise(kHere); },
                            "didDismissRewardedVideo: Default"},
        ChartboostEventCase{"RewardedClosed",
                            [](ChartboostEvents& e) { e.didCloseRewardedVideo.raise(kHere); },
                            "didCloseRewardedVideo: Default"},
        ChartboostEventCase{"RewardedClicked",
                            [](ChartboostEvents& e) { e.didClickRewardedVideo.raise(kHere); },
                            "didClickRewardedVideo: Default"},
        ChartboostEventCase{"RewardedCached",
                            [](ChartboostEvents& e) { e.didCacheRewardedVideo.raise(kHere); },
                            "didCacheRewardedVideo: Default"},
        ChartboostEventCase{
            "ShouldDisplayRewarded",
            [](ChartboostEvents& e) { EXPECT_TRUE(e.shouldDisplayRewardedVideo.raise(kHere)); },
            "shouldDisplayRewardedVideo @Default : True"},
        ChartboostEventCase{"RewardedCompleted",
                            [](ChartboostEvents& e) { e.didCompleteRewardedVideo.raise(kHere, 25); },
                            "didCompleteRewardedVideo: reward 25 at location Default"},
        ChartboostEventCase{"RewardedDisplayed",
                            [](ChartboostEvents& e) { e.didDisplayRewardedVideo.raise(kHere); },
                            "didDisplayRewardedVideo: Default"},
        ChartboostEventCase{"ClickPaused",
                            [](ChartboostEvents& e) { e.didPauseClickForConfirmation.raise(); }, ""},
        ChartboostEventCase{"VideoWillDisplay", [](ChartboostEvents& e) { e.willDisplayVideo.raise(kHere); },
                            "willDisplayVideo: Default"}),
    [](const auto& info) { return info.param.name; });

using ChartboostTest = AdsFixture;

TEST_F(ChartboostTest, HandlersAreAttachedExactlyWhileTheComponentIsEnabled) {
    start();
    frames(1);
    auto* events = engine->find("Ads")->getComponent<ChartboostEvent>();
    forget();
    // Raising an event while the component is off must leave the log empty, so disabling has to
    // detach the handlers and not just stop updates.
    events->setEnabled(false);
    ads->chartboost().events().didCacheInterstitial.raise(kHere);
    EXPECT_TRUE(log.lines().empty());
    events->setEnabled(true);
    ads->chartboost().events().didCacheInterstitial.raise(kHere);
    // Exactly one line after switching back on: the handlers are attached again, and not in
    // addition to earlier ones.
    EXPECT_EQ(log.lines(), (Texts{"didCacheInterstitial: Default"}));
}

TEST_F(ChartboostTest, TheClosedPauseInterstitialIsCachedAgainAutomatically) {
    consent(1);
    start();
    seconds(1.0f);
    manager->ShowChartBoost();
    frames(1);
    ASSERT_EQ(ads->screen().current()->network, "Chartboost");
    forget();
    ads->screen().closeCurrent();
    frames(1);
    // Closing raises two events, dismissed before closed, and each writes its own line.
    EXPECT_EQ(log.lines(), (Texts{"didDismissInterstitial: Default", "didCloseInterstitial: Default"}));
    // One cache call and no more: the reload comes from the automatic caching switched on at
    // start-up, and nothing else may request the same location again.
    EXPECT_EQ(journal(), (Texts{"Chartboost.cacheInterstitial(location=Default)"}));
    // Time for the new ad to arrive, so the next line checks that it can be shown and not only
    // that it was requested.
    seconds(0.2f);
    EXPECT_TRUE(ads->chartboost().hasInterstitial(kHere));
}

// ---- Unity Ads results ----

struct UnityResultCase {
    const char* name;
    // Starts the ad and, where the result needs it, ends it early. It gets the fixture so that a
    // row can let time pass in the middle.
    std::function<void(AdsFixture&, AdsManager&, adsdk::SandboxPlatform&)> play;
    const char* line;
};

// Adds a public way to move the clock, which the table's lambdas need because they are not members
// of the fixture.
class UnityResultTest : public AdsTableTest<UnityResultCase> {
  public:
    void runFor(float s) { seconds(s); }
};

TEST_P(UnityResultTest, EveryResultIsLoggedAndEndsInARestartOfUnityAds) {
    // A video of 1 s ends within the 1.5 s waited below, which gives Finished; closing it after
    // 0.2 s gives Skipped.
    ads->config().behaviour(Network::UnityAds, AdFormat::Interstitial).duration = 1.0;
    // No rewarded ad is ever delivered, so showing one is what produces the Failed row.
    fill(Network::UnityAds, AdFormat::Rewarded, 0.0);
    consent(1);
    start();
    seconds(1.0f);
    forget();
    GetParam().play(*this, *manager, *ads);
    seconds(1.5f);
    EXPECT_TRUE(logged(GetParam().line)) << GetParam().line;
    // The last Unity Ads call must be a new initialize, so the restart comes after the result,
    // whichever of the three it was.
    EXPECT_EQ(journal("Unity Ads").back(), "Unity Ads.initialize(gameId=unity-game, testMode=false)");
}

INSTANTIATE_TEST_SUITE_P(
    Results, UnityResultTest,
    ::testing::Values(
        UnityResultCase{"Finished",
                        [](AdsFixture&, AdsManager& m, adsdk::SandboxPlatform&) { m.ShowUnityAd(); },
                        "Finished unity ad : video with result : Finished"},
        UnityResultCase{"Skipped",
                        [](AdsFixture& f, AdsManager& m, adsdk::SandboxPlatform& ads) {
                            m.ShowUnityAd();
                            // The cast holds because the test body passes itself as the fixture.
                            // The 0.2 s put the close in the middle of the 1 s video.
                            static_cast<UnityResultTest&>(f).runFor(0.2f);
                            ads.screen().closeCurrent();
                        },
                        "Skipped unity ad : video with result : Skipped"},
        UnityResultCase{"Failed",
                        [](AdsFixture&, AdsManager& m, adsdk::SandboxPlatform&) { m.ShowUnity_RewardAd(); },
                        "warning: The ad did not finish due to an error."}),
    [](const auto& info) { return info.param.name; });

class UnityReadyLineTest : public AdsTableTest<std::pair<const char*, const char*>> {};

// The configured video id is changed to "myVideo", yet readiness is still recognised by "video":
// the configured id writes no line, while the fixed one does.
TEST_P(UnityReadyLineTest, ReadyPlacementsAreNamedByTheirFixedIds) {
    start([](AdsManager& m) { m.Unity_Android_Video_PlacementId = "myVideo"; });
    // Removes the lines written during start(), since the whole log is compared below.
    forget();
    engine->find("Ads/UnityAdsEventListener")
        ->getComponent<UnityAdsEventListener>()
        ->OnUnityAdsReady(GetParam().first);
    const std::string line = GetParam().second;
    EXPECT_EQ(log.lines(), line.empty() ? Texts{} : Texts{line});
}

INSTANTIATE_TEST_SUITE_P(Placements, UnityReadyLineTest,
                         ::testing::Values(std::pair{"rewardedVideo", "Unity rewarded video is ready"},
                                           std::pair{"Banner", "Unity Banner Ad is ready"},
                                           std::pair{"video", "Unity video Ad is ready"},
                                           std::pair{"myVideo", ""}),
                         [](const auto& info) { return info.param.first; });

}  // namespace
}  // namespace game::testing
