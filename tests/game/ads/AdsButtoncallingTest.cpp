/*
 * Drives the ad panel's toggles, buttons and scene-stepping methods against the sandbox platform,
 * and judges them by the manager's switches, the sandbox journal, the banners on screen and the
 * active scene index. Tests that need loaded ads store the consent value, load the start-up scene
 * and let simulated time run until the menu scene has built the panel. The toggle and stepping
 * edge cases add a panel straight to the active scene instead. Journal checks depend on clearing
 * the start-up traffic first, so the order of waiting, forgetting and pressing matters.
 */
#include "game/ads/AdsButtoncalling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Scheduler.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

// The panel sits in the menu scene (build index 1), the manager came from the start-up scene.
class AdsButtoncallingTest : public AdsFixture {
  protected:
    // The menu builder must be in place before time runs, because the fixture calls it when scene
    // 1 is built and that is what fills `panel`. Nothing here requests scene 1: the start-up scene
    // moves on by itself within the 3.2 simulated seconds, and the expectation catches a start-up
    // that stalls. `configure` runs while the start-up scene is built, after the fixture's own
    // values, so it can override them.
    AdsButtoncalling& openPanel(const std::function<void(AdsManager&)>& configure = {}) {
        menuObjects = [this](engine::Scene& s) {
            panel = &s.createObject("Panel").addComponent<AdsButtoncalling>();
        };
        consent(1);
        start(configure);
        seconds(3.2f);
        EXPECT_EQ(engine->activeSceneIndex(), 1);
        return *panel;
    }
    // Null until the menu scene has been built, and assigned again each time that scene is
    // rebuilt.
    AdsButtoncalling* panel = nullptr;
};

// Pairs a panel method with the manager field it must flip. Member pointers let one test body
// serve every network.
struct ToggleCase {
    const char* name;
    void (AdsButtoncalling::*toggle)();
    bool AdsManager::*flag;
};

class PanelToggleTest : public AdsTableTest<ToggleCase> {};

TEST_P(PanelToggleTest, EachToggleInvertsOnlyItsNetworkSwitch) {
    const ToggleCase& c = GetParam();
    start();
    engine::SceneObject& o = engine->activeScene().createObject("Panel");
    auto& p = o.addComponent<AdsButtoncalling>();
    // A default-constructed manager, attached to no scene, supplies the value each switch starts
    // with. The first toggle must give false and the second must restore this value, so the test
    // also requires that the switches start as true.
    const AdsManager before = {};
    std::invoke(c.toggle, p);
    EXPECT_FALSE(manager->*c.flag);
    // Catches a toggle wired to the wrong network: after OnUnityToggle, for example, the other
    // four switches must still be true.
    for (auto other : {&AdsManager::Enable_AdmobAdNetwork, &AdsManager::Enable_FaceBookAdNetwork,
                       &AdsManager::Enable_UnityAdNetwork, &AdsManager::Enable_ApplovinAdNetwork,
                       &AdsManager::Enable_ChartboostAdNetwork}) {
        if (other != c.flag) {
            EXPECT_TRUE(manager->*other);
        }
    }
    // A second call proves that the method inverts the switch and does not merely clear it.
    std::invoke(c.toggle, p);
    EXPECT_EQ(manager->*c.flag, before.*c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    EachNetwork, PanelToggleTest,
    ::testing::Values(
        ToggleCase{"Admob", &AdsButtoncalling::OnAdmobToggle, &AdsManager::Enable_AdmobAdNetwork},
        ToggleCase{"Facebook", &AdsButtoncalling::OnFacebookToggle, &AdsManager::Enable_FaceBookAdNetwork},
        ToggleCase{"Unity", &AdsButtoncalling::OnUnityToggle, &AdsManager::Enable_UnityAdNetwork},
        ToggleCase{"Applovin", &AdsButtoncalling::OnApplovinToggle, &AdsManager::Enable_ApplovinAdNetwork},
        ToggleCase{"Chartboost", &AdsButtoncalling::OnChartboostToggle,
                   &AdsManager::Enable_ChartboostAdNetwork}),
    [](const auto& info) { return info.param.name; });

// `toggleOff` must belong to the network that `press` uses, otherwise the second half of the test
// would still see calls. `firstCall` is the exact journal text of the first SDK call the button
// causes, with its unit or placement.
struct ButtonCase {
    const char* name;
    void (AdsButtoncalling::*press)();
    void (AdsButtoncalling::*toggleOff)();
    const char* firstCall;
};

class PanelButtonTest : public AdsTableTest<ButtonCase> {
  protected:
    AdsButtoncalling* panel = nullptr;
};

TEST_P(PanelButtonTest, EachButtonCallsItsOwnOperationAndNothingOnceItsNetworkIsOff) {
    const ButtonCase& c = GetParam();
    menuObjects = [this](engine::Scene& s) {
        panel = &s.createObject("Panel").addComponent<AdsButtoncalling>();
    };
    consent(1);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    seconds(3.2f);
    ASSERT_NE(panel, nullptr);

    // Start-up has already filled the journal, so without this `front()` would be a start-up call
    // and not the button's.
    forget();
    std::invoke(c.press, panel);
    // Not every operation has to finish inside the press; the Unity banner, for one, runs as a
    // routine on the panel.
    seconds(0.6f);
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().front(), c.firstCall);
    // Closes cards until none is left, so that a card still open cannot be mistaken later for one
    // shown by the second press.
    while (ads->screen().closeCurrent()) {
    }
    seconds(1.0f);  // closes, reloads and their lines

    std::invoke(c.toggleOff, panel);
    // Cleared after the toggle, so that only what the second press writes can fail the checks
    // below.
    forget();
    std::invoke(c.press, panel);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(log.lines().empty());
    // The journal was checked straight after the press; one more frame shows that no card turns up
    // late either.
    frames(1);
    EXPECT_FALSE(ads->screen().current().has_value());
}

// A row's name becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores. Buttons for different formats share their network's toggle: one AdMob switch
// has to silence both its interstitial and its rewarded ad.
INSTANTIATE_TEST_SUITE_P(
    EachButton, PanelButtonTest,
    ::testing::Values(
        ButtonCase{"ShowUnityBanner", &AdsButtoncalling::ShowUnityBanner, &AdsButtoncalling::OnUnityToggle,
                   "Unity Ads.bannerSetPosition(position=top-centre)"},
        ButtonCase{"ShowInterstitial", &AdsButtoncalling::ShowInterstitial, &AdsButtoncalling::OnAdmobToggle,
                   "AdMob.showInterstitial(unit=admob-inter)"},
        ButtonCase{"showfbinterstitial", &AdsButtoncalling::showfbinterstitial,
                   &AdsButtoncalling::OnFacebookToggle,
                   "Audience Network.showInterstitial(placement=fb-inter)"},
        ButtonCase{"ShowUnityAd", &AdsButtoncalling::ShowUnityAd, &AdsButtoncalling::OnUnityToggle,
                   "Unity Ads.show(placement=video)"},
        ButtonCase{"ShowApplovin", &AdsButtoncalling::ShowApplovin, &AdsButtoncalling::OnApplovinToggle,
                   "AppLovin.showInterstitial()"},
        ButtonCase{"ShowChartBoost", &AdsButtoncalling::ShowChartBoost, &AdsButtoncalling::OnChartboostToggle,
                   "Chartboost.showInterstitial(location=Default)"},
        ButtonCase{"ShowRewardeAd", &AdsButtoncalling::ShowRewardeAd, &AdsButtoncalling::OnAdmobToggle,
                   "AdMob.showRewardedAd(unit=admob-reward)"},
        ButtonCase{"ShowFB_RewardedVideo", &AdsButtoncalling::ShowFB_RewardedVideo,
                   &AdsButtoncalling::OnFacebookToggle,
                   "Audience Network.showRewardedVideo(placement=fb-reward)"},
        ButtonCase{"ShowUnityRewardeAd", &AdsButtoncalling::ShowUnityRewardeAd,
                   &AdsButtoncalling::OnUnityToggle, "Unity Ads.show(placement=rewardedVideo)"},
        ButtonCase{"ShowApplovinRewardeAd", &AdsButtoncalling::ShowApplovinRewardeAd,
                   &AdsButtoncalling::OnApplovinToggle, "AppLovin.showRewardedInterstitial()"}),
    [](const auto& info) { return info.param.name; });

// The whole journal is compared, so creating or loading another banner would fail. The Audience
// Network banner is switched off to leave AdMob's as the only one that can be counted.
TEST_F(AdsButtoncallingTest, ShowAdmobBannerShowsTheExistingBannerOnly) {
    AdsButtoncalling& p = openPanel([](AdsManager& m) { m.EnableFaceBook_Banner = false; });
    manager->HideAdmob_Banner();
    forget();
    p.ShowAdmobBanner();
    EXPECT_EQ(journal(), (std::vector<std::string>{"AdMob.showBanner(unit=admob-banner)"}));
    EXPECT_EQ(ads->screen().visibleBanners().size(), 1u);
}

TEST_F(AdsButtoncallingTest, ShowFBBannerTwiceDisposesTheFirstAndLoadsANewOne) {
    AdsButtoncalling& p = openPanel([](AdsManager& m) { m.EnableFaceBook_Banner = false; });
    p.ShowFBBanner();
    // Longer than the sandbox's 0.1 s load time, so the first banner has loaded before it is
    // replaced.
    seconds(0.5f);
    auto first = AdsManager::adView_FBbanner;
    forget();
    p.ShowFBBanner();
    // Compared before any time passes, so all four calls must happen within the press, with the
    // old view disposed of before the new one is created.
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "Audience Network.disposeBannerView(placement=fb-banner)",
                             "Audience Network.createBannerView(placement=fb-banner, size=50)",
                             "Audience Network.registerBannerView(placement=fb-banner, object=Ads)",
                             "Audience Network.loadBannerView(placement=fb-banner)",
                         }));
    EXPECT_NE(AdsManager::adView_FBbanner, first);
    seconds(0.5f);
    const auto banners = ads->screen().visibleBanners();
    // Counts one network only, since AdMob's banner was not switched off here and may be visible
    // as well.
    EXPECT_EQ(std::count_if(banners.begin(), banners.end(),
                            [](const auto& b) { return b.network == "Audience Network"; }),
              1);
}

TEST_F(AdsButtoncallingTest, HideAndShowBannerGoThroughTheManagersChoice) {
    AdsButtoncalling& p = openPanel();
    p.HideBanner();
    EXPECT_TRUE(ads->screen().visibleBanners().empty());
    p.ShowBanner();
    seconds(0.5f);
    ASSERT_EQ(ads->screen().visibleBanners().size(), 1u);
    EXPECT_EQ(ads->screen().visibleBanners()[0].network, "Audience Network");
}

TEST_F(AdsButtoncallingTest, TheUnityBannerRoutineRunsOnThePanelAndStopsWithItsScene) {
    // With no Unity banner ever filling, the routine has nothing to show and keeps waiting, which
    // is the state the test needs when the scene is replaced.
    fill(Network::UnityAds, AdFormat::Banner, 0.0);
    AdsButtoncalling& p = openPanel([](AdsManager& m) {
        m.EnableFaceBook_Banner = false;
        m.EnableAdmob_Banner = false;
        m.EnableUnity_Banner = false;
    });
    p.ShowUnityBanner();
    // Looks the routine up by the panel, its owner. Were it owned by the manager, it would outlive
    // the panel's scene.
    EXPECT_EQ(engine->scheduler().runningRoutines(&p), 1u);
    seconds(2.0f);
    EXPECT_TRUE(ads->screen().visibleBanners().empty());

    engine->loadScene(2);  // the panel's scene goes
    frames(1);
    // From here a Unity banner can fill again, so a routine that had survived the scene change
    // would put one on screen.
    fill(Network::UnityAds, AdFormat::Banner, 1.0);
    manager->InitUnityAd();
    seconds(2.0f);
    EXPECT_TRUE(ads->screen().visibleBanners().empty()) << "nobody polls any more";
}

TEST_F(AdsButtoncallingTest, SceneSteppingFollowsTheBuildOrderAndStopsAtItsEnds) {
    openPanel();
    auto* menuPanel = panel;
    menuPanel->PrevScene();
    // The new index is read one frame after each request, when the scene change has taken effect.
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 0);

    // The start-up scene again: its own panel steps forward; from the last scene nothing further loads.
    engine->loadScene(2);
    frames(1);
    auto& last = engine->activeScene().createObject("Panel").addComponent<AdsButtoncalling>();
    // The build list holds indices 0 to 2, so stepping forward from 2 must leave the index alone,
    // while stepping back gives 1.
    last.NextScene();
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 2);
    auto& again = engine->activeScene().createObject("Panel2").addComponent<AdsButtoncalling>();
    again.PrevScene();
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

TEST_F(AdsButtoncallingTest, StepBackFromTheFirstSceneLoadsNothing) {
    start();
    auto& p = engine->activeScene().createObject("Panel").addComponent<AdsButtoncalling>();
    // `start` loads scene 0 at once and no time has passed, so the game is still at the lower end
    // of the list.
    ASSERT_EQ(engine->activeSceneIndex(), 0);
    p.PrevScene();
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    p.NextScene();
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

}  // namespace
}  // namespace game::testing
