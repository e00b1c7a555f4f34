/*
 * Plays the ads manager's banner logic against a sandbox platform with simulated time. A test sets
 * the consent, starts the manager with chosen flags, lets some seconds pass, and then compares the
 * banners on screen, the journal of platform calls and the log. The first tests cover which
 * network is chosen and who takes over after a failure. The later ones cover hiding, where answers
 * and polls still under way must not bring a banner back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

// Gives each visible banner as network@position in the order the screen reports them. The tests
// compare whole lists, so an extra banner or a different order fails too.
std::vector<std::string> visibleBanners(adsdk::SandboxPlatform& ads) {
    std::vector<std::string> out;
    for (const auto& b : ads.screen().visibleBanners()) {
        out.push_back(b.network + "@" + b.position);
    }
    return out;
}

// Matches part of a text, so callers can look for a call without spelling out its arguments.
bool anyCall(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

struct ChoiceCase {
    bool fb, admob, unity;
    // Expected on screen; empty when no flag is on.
    std::vector<std::string> banner;
};

class BannerChoiceTest : public AdsTableTest<ChoiceCase> {};

TEST_P(BannerChoiceTest, TheFirstBannerFlagOnPicksTheOnlyNetworkTried) {
    const ChoiceCase& c = GetParam();
    consent(1);
    start([&c](AdsManager& m) {
        m.EnableFaceBook_Banner = c.fb;
        m.EnableAdmob_Banner = c.admob;
        m.EnableUnity_Banner = c.unity;
        // The numbers are different on purpose: each network reads its own field with its own
        // numbering, 2 and 1 both meaning the bottom and 4 the bottom centre.
        m.FB_BannerAdViewPosition = 2;
        m.Admob_BannerPosition = 1;
        m.unity_BannerPosition = 4;
    });
    seconds(1.5f);
    EXPECT_EQ(visibleBanners(*ads), c.banner);
    EXPECT_TRUE(logged("InitializeBanner At Adsmanager"));

    // ShowBanner follows the same choice; with no flag on it asks nobody.
    forget();
    // The log and journal were emptied just before, so what is found below comes from this call
    // alone.
    manager->ShowBanner();
    EXPECT_TRUE(logged("ShowBanner At Adsmanager"));
    if (c.banner.empty()) {
        EXPECT_TRUE(journal().empty());
    }
}

// All eight combinations. Audience Network wins whenever its flag is on, then AdMob, then Unity
// Ads.
INSTANTIATE_TEST_SUITE_P(EveryFlagCombination, BannerChoiceTest,
                         ::testing::Values(ChoiceCase{false, false, false, {}},
                                           ChoiceCase{false, false, true, {"Unity Ads@bottom-centre"}},
                                           ChoiceCase{false, true, false, {"AdMob@bottom"}},
                                           ChoiceCase{false, true, true, {"AdMob@bottom"}},
                                           ChoiceCase{true, false, false, {"Audience Network@bottom"}},
                                           ChoiceCase{true, false, true, {"Audience Network@bottom"}},
                                           ChoiceCase{true, true, false, {"Audience Network@bottom"}},
                                           ChoiceCase{true, true, true, {"Audience Network@bottom"}}),
                         [](const auto& info) {
                             // Builds the test's name from the flags that are on, such as FbUnity,
                             // or None, because each instance needs a name of its own.
                             const auto& p = info.param;
                             return std::string(p.fb ? "Fb" : "") + (p.admob ? "Admob" : "") +
                                    (p.unity ? "Unity" : "") + (p.fb || p.admob || p.unity ? "" : "None");
                         });

using BannerTest = AdsFixture;

TEST_F(BannerTest, AFirstChoiceWhoseNetworkIsOffLeavesTheGameWithoutBanner) {
    consent(1);
    // Only the network is switched off; its banner flag stays on, so it is still the one chosen.
    // The choice does not move on to the next network.
    start([](AdsManager& m) { m.Enable_FaceBookAdNetwork = false; });
    seconds(1.5f);
    EXPECT_TRUE(visibleBanners(*ads).empty());
    EXPECT_FALSE(anyCall(journal(), "Banner"));
}

// The flags decide who may take over once the Audience Network banner, the first choice here, has
// failed.
struct FallbackCase {
    const char* name;
    bool admobFlag, unityFlag;
    std::vector<std::string> banner;
};

class AudienceBannerFallbackTest : public AdsTableTest<FallbackCase> {};

TEST_P(AudienceBannerFallbackTest, AFailedAudienceBannerHandsOverToAdmobElseUnity) {
    const FallbackCase& c = GetParam();
    // A fill of 0 makes each banner request to this network fail.
    fill(Network::AudienceNetwork, AdFormat::Banner, 0.0);
    consent(1);
    start([&c](AdsManager& m) {
        m.EnableAdmob_Banner = c.admobFlag;
        m.EnableUnity_Banner = c.unityFlag;
    });
    seconds(2.0f);
    EXPECT_TRUE(logged("Banner failed to load with error: No fill"));
    // The failed view must be let go and not kept for a later show.
    EXPECT_EQ(AdsManager::adView_FBbanner, nullptr);
    // AdMob takes over if its flag is on, otherwise Unity Ads if its flag is on, otherwise nobody.
    EXPECT_EQ(visibleBanners(*ads), c.banner);
}

INSTANTIATE_TEST_SUITE_P(BothFlags, AudienceBannerFallbackTest,
                         ::testing::Values(FallbackCase{"ToAdmob", true, true, {"AdMob@top"}},
                                           FallbackCase{"ToAdmobWithUnityOff", true, false, {"AdMob@top"}},
                                           FallbackCase{"ToUnity", false, true, {"Unity Ads@top-centre"}},
                                           FallbackCase{"ToNothing", false, false, {}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BannerTest, AFailedAdmobBannerHandsOverToUnityWhateverItsBannerFlagSays) {
    fill(Network::AdMob, AdFormat::Banner, 0.0);
    consent(1);
    start([](AdsManager& m) {
        m.EnableFaceBook_Banner = false;
        // With this flag off, the Unity banner seen below can only come from the handover. That
        // differs from a failed Audience Network banner, which respects the flag.
        m.EnableUnity_Banner = false;
    });
    seconds(2.0f);
    EXPECT_TRUE(logged("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_EQ(visibleBanners(*ads), (std::vector<std::string>{"Unity Ads@top-centre"}));
}

TEST_F(BannerTest, TheUnityBannerRoutineWaitsForItsPlacement) {
    fill(Network::UnityAds, AdFormat::Banner, 0.0);
    consent(1);
    start([](AdsManager& m) {
        m.EnableFaceBook_Banner = false;
        m.EnableAdmob_Banner = false;
    });
    // The placement never gets ready in this time, and the routine must go on waiting without
    // showing anything.
    seconds(3.0f);
    EXPECT_TRUE(visibleBanners(*ads).empty());

    fill(Network::UnityAds, AdFormat::Banner, 1.0);
    // Starting the network again gives the placement a new chance. The test asks for no banner
    // itself; the wait begun earlier has to notice it.
    manager->InitUnityAd();
    seconds(0.7f);  // ready after 0.1 s, seen by the next poll
    EXPECT_EQ(visibleBanners(*ads), (std::vector<std::string>{"Unity Ads@top-centre"}));
}

TEST_F(BannerTest, HideBannerHidesAdmobDisposesAudienceAndKeepsTheUnityBanner) {
    consent(1);
    start();
    // The start brings the Audience Network banner only. The other two are asked for by hand so
    // that the hide meets all three at once.
    manager->RequestBanner_Admob();
    manager->startRoutine(manager->Show_Unity_BannerWhenReady());
    seconds(1.5f);
    ASSERT_EQ(visibleBanners(*ads).size(), 3u);
    // Kept to compare after the hide, which must leave this very banner in place.
    auto admobBanner = AdsManager::admob_BannerView;

    manager->HideBanner();
    EXPECT_TRUE(visibleBanners(*ads).empty());
    EXPECT_EQ(AdsManager::adView_FBbanner, nullptr);
    EXPECT_EQ(AdsManager::admob_BannerView, admobBanner) << "hidden, not destroyed";

    forget();
    manager->ShowAdmob_Banner();
    manager->Show_UnityBanner(true);
    // The Audience Network banner does not return, since its view was disposed of and nobody asked
    // for a new one.
    EXPECT_EQ(visibleBanners(*ads), (std::vector<std::string>{"AdMob@top", "Unity Ads@top-centre"}));
    EXPECT_FALSE(anyCall(journal(), "bannerShow("))
        << "the loaded Unity banner comes back without a new load";
}

// The level hides the banner when it starts; a Unity banner poll started earlier by an AdMob failure used
// to go on and show its banner inside the level once the placement became ready.
TEST_F(BannerTest, HideBannerEndsAPendingUnityBannerPoll) {
    fill(Network::AdMob, AdFormat::Banner, 0.0);
    // With both networks failing, the AdMob failure leaves a Unity poll that finds nothing yet and
    // is still pending when the hide comes.
    fill(Network::UnityAds, AdFormat::Banner, 0.0);
    consent(1);
    start([](AdsManager& m) { m.EnableFaceBook_Banner = false; });
    seconds(2.0f);
    ASSERT_TRUE(logged("HandleFailedToReceiveAd event received with message: No fill"));
    manager->startRoutine(manager->Show_Unity_BannerWhenReady());  // a second poll, on the manager

    manager->HideBanner();
    fill(Network::UnityAds, AdFormat::Banner, 1.0);
    // The placement becomes ready after the hide, which is the moment a surviving poll would show
    // its banner.
    manager->InitUnityAd();
    seconds(2.0f);

    EXPECT_TRUE(visibleBanners(*ads).empty());
    EXPECT_FALSE(anyCall(journal(), "Unity Ads.bannerShow("));

    // The hide ends the polls already running but does not block later requests.
    manager->Show_UnityBanner(true);  // asked for again, the banner comes
    seconds(1.0f);
    EXPECT_EQ(visibleBanners(*ads), (std::vector<std::string>{"Unity Ads@top-centre"}));
}

// A banner asked for before a hide never comes on screen after it, whatever its network answers later and
// however late (the level hides the banner at its start; a 12 s AdMob failure once started a Unity Ads
// poll inside the level). A network switched off before the hide is not reached by it, so the answer of
// the ask itself must be turned away.
struct LateAnswer {
    const char* name;
    Network network;        // whose banner answers after the hide
    double fill;            // 0: it fails, 1: it loads
    bool networkOffAtHide;  // switched off (the test panel's toggle) before the hide
};

class LateBannerAnswerTest : public AdsTableTest<LateAnswer> {};

TEST_P(LateBannerAnswerTest, ABannerAskedForBeforeAHideNeverShowsAfterIt) {
    const LateAnswer& c = GetParam();
    // The answer, a failure or a load, takes 12 s, which leaves room for the hide in between.
    ads->config().behaviour(c.network, AdFormat::Banner) = {c.fill, 12.0, "No fill", 0.0};
    consent(1);
    // With the Audience Network flag off the choice falls to AdMob, so one line selects the
    // network under test.
    start([&c](AdsManager& m) { m.EnableFaceBook_Banner = c.network == Network::AudienceNetwork; });
    seconds(1.0f);  // the banner was asked for after 0.3 s; its answer is 11 s away
    if (c.networkOffAtHide) {
        (c.network == Network::AdMob ? manager->Enable_AdmobAdNetwork : manager->Enable_FaceBookAdNetwork) =
            false;
    }
    manager->HideBanner();
    // Both are on again before the answer arrives, so a switched-off network cannot be what keeps
    // the banner away. The answer has to be refused because it belongs to a request made before
    // the hide.
    manager->Enable_AdmobAdNetwork = manager->Enable_FaceBookAdNetwork = true;

    // Looks each second and not just at the end, so a banner that comes and goes again is caught
    // too. Twenty seconds cover the late answer and several seconds for a poll it might start.
    for (int second = 0; second < 20; ++second) {
        seconds(1.0f);
        ASSERT_TRUE(visibleBanners(*ads).empty()) << "a banner came " << second + 1 << " s after the hide";
    }
    // Not even a request may have gone out, which an empty screen alone would not prove.
    EXPECT_FALSE(anyCall(journal(), "Unity Ads.bannerShow("));

    // From here the network answers quickly and with a banner, so the next request can succeed.
    ads->config().behaviour(c.network, AdFormat::Banner) = {1.0, 0.1, "", 0.0};
    manager->InitializeBanner();  // asked for again after the hide: it comes
    seconds(1.0f);
    // Exactly one: the banner from before the hide must not turn up beside the new one.
    EXPECT_EQ(visibleBanners(*ads).size(), 1u);
}

// Failures must not hand over to another network and loads must not show. The cases with the
// network off are those the hide itself does not reach.
INSTANTIATE_TEST_SUITE_P(
    FailuresAndLoads, LateBannerAnswerTest,
    ::testing::Values(LateAnswer{"AdmobFailureStartsNoUnityPoll", Network::AdMob, 0.0, false},
                      LateAnswer{"AdmobFailureWhileOff", Network::AdMob, 0.0, true},
                      LateAnswer{"AdmobLoadWhileOff", Network::AdMob, 1.0, true},
                      LateAnswer{"AudienceFailureHandsOverToNoOne", Network::AudienceNetwork, 0.0, true},
                      LateAnswer{"AudienceLoadWhileOff", Network::AudienceNetwork, 1.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Shown again after the hide (the test panel's AdMob banner button), the banner that was still loading
// comes on screen when it loads.
TEST_F(BannerTest, AnAdmobBannerShownAgainAfterTheHideComesWhenItLoads) {
    // The load succeeds, but only after 12 s, so both the hide and the new show happen while it is
    // still under way.
    ads->config().behaviour(Network::AdMob, AdFormat::Banner) = {1.0, 12.0, "", 0.0};
    consent(1);
    start([](AdsManager& m) { m.EnableFaceBook_Banner = false; });
    seconds(1.0f);
    manager->HideBanner();
    manager->ShowAdmob_Banner();
    // About 13 s have now passed since the start. The banner was asked for after 0.3 s, so its
    // load has been answered.
    seconds(12.0f);
    EXPECT_EQ(visibleBanners(*ads), (std::vector<std::string>{"AdMob@top"}));
}

TEST_F(BannerTest, HidingAnAudienceBannerThatDoesNotExistOnlyLogs) {
    consent(1);
    start([](AdsManager& m) { m.EnableFaceBook_Banner = false; });
    // A single frame is too short for the first banner request, so no banner call mixes into the
    // journal.
    frames(1);
    forget();
    manager->Show_Banner_FB(false);
    EXPECT_TRUE(journal().empty());
    // The log line is written whether the banner is to be shown or hidden; the empty journal shows
    // that no platform call was made.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Loading Banner At Adsmanager"}));
}

TEST_F(BannerTest, ASecondAdmobBannerDestroysTheFirstBeforeItIsCreated) {
    consent(1);
    start([](AdsManager& m) { m.EnableFaceBook_Banner = false; });
    seconds(1.0f);
    forget();
    manager->RequestBanner_Admob();
    // The whole list is compared to fix the order. The old banner goes before the new one is
    // created, so two never exist side by side, and the show is requested right after the load
    // without waiting for its answer.
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "AdMob.destroyBanner(unit=admob-banner)",
                             "AdMob.createBanner(unit=admob-banner, size=smart, position=top)",
                             "AdMob.loadBanner(unit=admob-banner, npa=0)",
                             "AdMob.showBanner(unit=admob-banner)",
                         }));
    seconds(0.5f);
    // The answer has come by now, and just the new banner is on screen.
    EXPECT_EQ(visibleBanners(*ads), (std::vector<std::string>{"AdMob@top"}));
}

TEST_F(BannerTest, AudienceBannerIsReplacedEvenWhileTheNetworkIsOff) {
    consent(1);
    start();
    seconds(1.0f);
    // Makes sure there is a banner to replace; otherwise the empty pointer at the end would prove
    // nothing.
    ASSERT_NE(AdsManager::adView_FBbanner, nullptr);
    manager->Enable_FaceBookAdNetwork = false;
    forget();
    manager->LoadBanner_FB();
    // The old view is disposed of before the network switch is looked at. With the switch off the
    // work stops there, so no new view is created and nothing is logged.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"Audience Network.disposeBannerView(placement=fb-banner)"}));
    EXPECT_EQ(AdsManager::adView_FBbanner, nullptr);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace game::testing
