/*
 * Runs the ad manager through its start-up inside a test engine and checks what each ad network is
 * told, in which order, and when the splash scene gives way to the menu. A test stores an earlier
 * answer with consent() if it needs one, then calls start(), whose lambda adjusts the manager
 * before it runs. It moves the clock with frames() or seconds() and compares the journal of
 * network calls, the log, the preferences and the active scene. forget() empties both journal and
 * log, so that what follows it can be compared alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

// Matches a whole journal line, arguments included, so a wrong placement or npa value counts as
// absent.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Matches part of a line, which suits checks that something did not happen: "Banner" catches a
// banner call whatever its network and arguments.
bool anyCall(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// What each network is told of the player's answer, in the order the manager tells them.
const std::vector<std::string> kNoConsent{
    "Audience Network.setDataProcessingOptions(options=LDU, country=0, state=0)",
    "Chartboost.setPIDataUseConsent(consent=NoBehavioral)",
    "AppLovin.setHasUserConsent(consent=false)",
    "Unity Ads.setMetaData(category=gdpr, consent=false)",
};
// Row n here and row n of kNoConsent belong to the same network, and LateNetwork::row indexes
// both, so the two lists must keep one order. AdMob has no row because its answer travels with
// each ad request.
const std::vector<std::string> kConsent{
    "Audience Network.setDataProcessingOptions(options=, country=0, state=0)",
    "Chartboost.setPIDataUseConsent(consent=YesBehavioral)",
    "AppLovin.setHasUserConsent(consent=true)",
    "Unity Ads.setMetaData(category=gdpr, consent=true)",
};

// The first list is taken by value, so appending to it leaves the shared consent lists unchanged.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using AdsManagerStartupTest = AdsFixture;

TEST_F(AdsManagerStartupTest, FirstLaunchStoresNotAskedShowsTheDialogAndStartsEveryNetworkWithoutConsent) {
    start();
    // The fallback 99 tells a stored -1 from a missing key: had start-up written nothing, this
    // would read 99.
    EXPECT_EQ(engine->prefs().getInt(keys::GDPRPolicy, 99), -1);
    EXPECT_TRUE(dialog().activeSelf());
    EXPECT_EQ(AdsManager::instance, manager);

    frames(1);
    // The whole journal is compared, so the order counts and an extra call fails too. The consent
    // rows must come before any network starts. With no answer yet they report no consent, and the
    // AdMob request carries npa=1.
    EXPECT_EQ(journal(),
              concat(kNoConsent, {
                                     "AdMob.initialize(appId=admob-app)",
                                     "Chartboost.startWithAppId(appId=cb-app, appSignature=set)",
                                     "Chartboost.cacheInterstitial(location=Default)",
                                     "Chartboost.setAutoCacheAds(autoCache=true)",
                                     "AdMob.createInterstitial(unit=admob-inter)",
                                     "AdMob.loadInterstitial(unit=admob-inter, npa=1)",
                                     "AppLovin.initializeSdk(sdkKey=set)",
                                     "AppLovin.setEventReceiver(object=ApplovinCustomEvents)",
                                     "AppLovin.preloadInterstitial()",
                                     "Audience Network.createInterstitial(placement=fb-inter)",
                                     "Audience Network.registerInterstitial(placement=fb-inter, object=Ads)",
                                     "Audience Network.loadInterstitial(placement=fb-inter)",
                                     "Unity Ads.addListener()",
                                     "Unity Ads.initialize(gameId=unity-game, testMode=false)",
                                 }));
    EXPECT_TRUE(logged("Adsmanager Awaked"));
    EXPECT_TRUE(logged("Adsmanager Enabled"));
    EXPECT_TRUE(logged("Adsmanager Started"));

    // The splash waits for the answer, however long it takes, and no banner is asked for meanwhile.
    seconds(30.0f);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    EXPECT_TRUE(dialog().activeSelf());
    EXPECT_FALSE(anyCall(journal(), "Banner"));
}

TEST_F(AdsManagerStartupTest, RewardedVideoActivePreloadsRewardedVideosAtStartUp) {
    consent(1);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    frames(1);
    const auto texts = journal();
    // Rewarded loading comes last in start-up and makes eight calls, so only the tail is compared;
    // a call added after it would shift the window. AppLovin is started here a second time, after
    // its start for interstitials, and npa is 0 because the stored answer is 1.
    const auto tail = std::vector<std::string>(texts.end() - 8, texts.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "Audience Network.createRewardedVideo(placement=fb-reward)",
                        "Audience Network.registerRewardedVideo(placement=fb-reward, object=Ads)",
                        "Audience Network.loadRewardedVideo(placement=fb-reward)",
                        "AppLovin.initializeSdk(sdkKey=set)",
                        "AppLovin.setEventReceiver(object=ApplovinCustomEvents)",
                        "AppLovin.loadRewardedInterstitial()",
                        "AdMob.createRewardedAd(unit=admob-reward)",
                        "AdMob.loadRewardedAd(unit=admob-reward, npa=0)",
                    }));
}

// One answer to the dialog and the traces it must leave. npa runs opposite to stored: agreeing
// stores 1 and sends "0", declining stores 0 and sends "1".
struct Answer {
    bool agree;
    int stored;
    std::vector<std::string> consentCalls;
    std::string npa;
};

class ConsentAnswerTest : public AdsTableTest<Answer> {};

TEST_P(ConsentAnswerTest, TheAnswerIsStoredPassedToEachNetworkAndLetsTheSplashGo) {
    const Answer& a = GetParam();
    start();
    frames(1);
    // Start-up has already sent the no-consent rows; left in the journal, they would spoil the
    // exact comparison below.
    forget();

    // The preference, the network calls and the dialog are checked before another frame runs, so
    // all three must be settled within this call.
    manager->SetGDPRActivation(a.agree);
    EXPECT_EQ(engine->prefs().getInt(keys::GDPRPolicy), a.stored);
    EXPECT_EQ(journal(), a.consentCalls);
    EXPECT_FALSE(dialog().activeSelf());

    // Banner 0.3 s after the answer, the menu after splashDeactiveTime (3 s), on game time.
    seconds(0.25f);
    // At 0.25 s the banner delay is still running; the next step brings the clock to 0.35 s, just
    // past it.
    EXPECT_FALSE(anyCall(journal(), "createBannerView"));
    seconds(0.1f);
    EXPECT_TRUE(contains(journal(), "Audience Network.createBannerView(placement=fb-banner, size=50)"));
    seconds(2.5f);
    // By now 0.25 + 0.1 + 2.5 = 2.85 s have passed, short of the 3 s; another 0.2 s makes 3.05 s,
    // and the menu must be there.
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    seconds(0.2f);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(AdsManager::instance, manager) << "the manager survives the load";

    // AdMob hears the answer only through "npa" on each later request.
    forget();
    manager->RequestInterstitial_Admob();
    EXPECT_EQ(journal("AdMob").back(), "AdMob.loadInterstitial(unit=admob-inter, npa=" + a.npa + ")");
}

INSTANTIATE_TEST_SUITE_P(AgreeAndDecline, ConsentAnswerTest,
                         ::testing::Values(Answer{true, 1, kConsent, "0"}, Answer{false, 0, kNoConsent, "1"}),
                         [](const auto& info) { return info.param.agree ? "Agree" : "Decline"; });

// AdMob stays enabled, yet the journal must be empty, since the answer by itself causes no AdMob
// call. No frame runs after the answer, so the delayed banner cannot add a line either.
TEST_F(AdsManagerStartupTest, DisabledNetworksHearNothingOfTheAnswer) {
    start([](AdsManager& m) {
        m.Enable_FaceBookAdNetwork = false;
        m.Enable_ChartboostAdNetwork = false;
        m.Enable_ApplovinAdNetwork = false;
        m.Enable_UnityAdNetwork = false;
    });
    frames(1);
    forget();
    manager->SetGDPRActivation(true);
    EXPECT_TRUE(journal().empty());
}

// The parameter is the answer kept from an earlier launch: 0 for declined, 1 for agreed.
class LaterLaunchTest : public AdsTableTest<int> {};

// The stored answer reaches every network again at every launch, before the network starts or loads.
TEST_P(LaterLaunchTest, NoDialogTheStoredAnswerReachesEveryNetworkFirstAndTheTimersStartAtOnce) {
    consent(GetParam());
    start();
    EXPECT_FALSE(dialog().activeSelf());
    frames(1);
    const auto texts = journal();
    const auto& told = GetParam() == 1 ? kConsent : kNoConsent;
    // Guards the next line, which takes the first four entries of the journal, the length of both
    // consent lists.
    ASSERT_GE(texts.size(), told.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4), told);
    EXPECT_TRUE(contains(texts, "AdMob.loadInterstitial(unit=admob-inter, npa=" +
                                    std::string(GetParam() == 1 ? "0" : "1") + ")"));

    seconds(0.35f);
    // Both delays count from start-up here, as there is no answer to wait for: 0.35 s is past the
    // banner's 0.3 s, and 0.35 + 2.7 = 3.05 s is past the splash's 3 s.
    EXPECT_TRUE(contains(journal(), "Audience Network.createBannerView(placement=fb-banner, size=50)"));
    seconds(2.7f);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(engine->prefs().getInt(keys::GDPRPolicy), GetParam());
}

INSTANTIATE_TEST_SUITE_P(DeclinedAndAgreed, LaterLaunchTest, ::testing::Values(0, 1));

// A stored answer that is neither -1, 0 nor 1 (or not an int at all) is asked again, as on a first launch;
// before, the manager waited for an answer without showing the dialog, and the splash stayed for ever.
struct DamagedConsent {
    const char* name;
    // Writes the damaged value straight into the preferences. It has to run before start(), which
    // reads the key and replaces the value with -1.
    std::function<void(engine::Preferences&)> store;
};

class DamagedConsentTest : public AdsTableTest<DamagedConsent> {};

TEST_P(DamagedConsentTest, IsAskedAgainAndTheAnswerLeavesTheSplash) {
    GetParam().store(engine->prefs());
    start();
    // For the float row this also shows that the entry was replaced by an int, as it now reads
    // back as -1 and not as the fallback.
    EXPECT_EQ(engine->prefs().getInt(keys::GDPRPolicy, 99), -1);
    EXPECT_TRUE(dialog().activeSelf());
    // Longer than the 3 s splash delay, so a timer started without an answer would have changed
    // the scene by now.
    seconds(4.0f);
    EXPECT_EQ(engine->activeSceneIndex(), 0) << "the splash waits for the answer";

    manager->SetGDPRActivation(false);
    seconds(3.2f);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(engine->prefs().getInt(keys::GDPRPolicy, 99), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedConsentTest,
    ::testing::Values(
        DamagedConsent{"Seven", [](engine::Preferences& p) { p.setInt(keys::GDPRPolicy, 7); }},
        DamagedConsent{"MinusTwo", [](engine::Preferences& p) { p.setInt(keys::GDPRPolicy, -2); }},
        DamagedConsent{"Float", [](engine::Preferences& p) { p.setFloat(keys::GDPRPolicy, 1.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Change {
    int stored;
    bool agree;
};

class ConsentChangeTest : public AdsTableTest<Change> {};

// A later answer (the settings panel's privacy row) reaches every network at once and later AdMob requests,
// and starts nothing again: no second banner, no scene change.
TEST_P(ConsentChangeTest, ALaterAnswerIsStoredAndReachesEveryNetworkAtOnce) {
    const Change& c = GetParam();
    consent(c.stored);
    start();
    // Lets the banner (0.3 s) and the menu (3 s) both happen first, so that whatever is recorded
    // later comes from the change of answer.
    seconds(3.5f);
    ASSERT_EQ(engine->activeSceneIndex(), 1);
    forget();

    manager->ChangeConsent(c.agree);
    EXPECT_EQ(engine->prefs().getInt(keys::GDPRPolicy), c.agree ? 1 : 0);
    EXPECT_EQ(journal(), c.agree ? kConsent : kNoConsent);
    // Long enough for both timers to run out a second time, had the change started them again.
    seconds(4.0f);
    EXPECT_FALSE(anyCall(journal(), "Banner"));
    EXPECT_EQ(engine->activeSceneIndex(), 1);

    manager->RequestInterstitial_Admob();
    EXPECT_EQ(journal("AdMob").back(),
              std::string("AdMob.loadInterstitial(unit=admob-inter, npa=") + (c.agree ? "0" : "1") + ")");
}

// Change{1, true} repeats the answer already stored, and the networks must still be told. Test
// names read like DeclineAfterAgreeing for Change{1, false}.
INSTANTIATE_TEST_SUITE_P(WithdrawAndGive, ConsentChangeTest,
                         ::testing::Values(Change{1, false}, Change{0, true}, Change{1, true}),
                         [](const auto& info) {
                             return std::string(info.param.agree ? "Agree" : "Decline") + "After" +
                                    (info.param.stored ? "Agreeing" : "Declining");
                         });

// A network switched on later (the test panel's toggles) hears the current answer before its first call,
// and one that was off when the answer changed hears the new answer when it comes back, before anything
// else. Before, both went on loading and showing with no answer or the old one.
struct LateNetwork {
    const char* name;
    std::size_t row;  // its line in kConsent / kNoConsent
    // A pointer to the manager's switch for this network, so that one test body can turn any of
    // the four on or off.
    bool AdsManager::*enabled;
    std::function<void(AdsManager&)> use;  // a show or load through the test panel's operations
};

struct LateNetworkCase {
    LateNetwork network;
    bool changedWhileOff;  // off at start-up (agreed then): false; off when the answer changed: true
};

class LateNetworkConsentTest : public AdsTableTest<LateNetworkCase> {};

TEST_P(LateNetworkConsentTest, HearsTheCurrentAnswerBeforeItsFirstCall) {
    const LateNetwork& n = GetParam().network;
    const bool changed = GetParam().changedWhileOff;
    consent(1);
    // The two cases need opposite beginnings. A network that is to miss a change starts switched
    // on and hears the agreement; one that is to be switched on later starts off and hears
    // nothing.
    start([&](AdsManager& m) { m.*n.enabled = changed; });
    seconds(0.5f);
    if (changed) {
        manager->*n.enabled = false;
        // The network is off at this moment, so the change passes it by and the last answer it
        // heard is still the agreement.
        manager->ChangeConsent(false);
    }
    // The text before the first dot is the name the journal is filtered by, for example "Unity
    // Ads" out of "Unity Ads.setMetaData(...)".
    const std::string network = kConsent[n.row].substr(0, kConsent[n.row].find('.'));
    forget();

    manager->*n.enabled = true;
    n.use(*manager);
    // Used twice so that the count below can tell a single notice from one repeated before each
    // use.
    n.use(*manager);
    const auto calls = journal(network);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), changed ? kNoConsent[n.row] : kConsent[n.row]);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), calls.front()), 1) << "told once, not at every call";
}

const LateNetwork kLateNetworks[] = {
    {"AudienceNetwork", 0, &AdsManager::Enable_FaceBookAdNetwork,
     [](AdsManager& m) { m.LoadInterstitial_FB(); }},
    {"Chartboost", 1, &AdsManager::Enable_ChartboostAdNetwork, [](AdsManager& m) { m.ShowChartBoost(); }},
    {"AppLovin", 2, &AdsManager::Enable_ApplovinAdNetwork, [](AdsManager& m) { m.ShowAppLovin(); }},
    {"UnityAds", 3, &AdsManager::Enable_UnityAdNetwork, [](AdsManager& m) { m.ShowUnityAd(); }},
};

INSTANTIATE_TEST_SUITE_P(
    EveryConsentingNetwork, LateNetworkConsentTest,
    ::testing::Values(LateNetworkCase{kLateNetworks[0], false}, LateNetworkCase{kLateNetworks[0], true},
                      LateNetworkCase{kLateNetworks[1], false}, LateNetworkCase{kLateNetworks[1], true},
                      LateNetworkCase{kLateNetworks[2], false}, LateNetworkCase{kLateNetworks[2], true},
                      LateNetworkCase{kLateNetworks[3], false}, LateNetworkCase{kLateNetworks[3], true}),
    [](const auto& info) {
        return std::string(info.param.network.name) +
               (info.param.changedWhileOff ? "OffWhenTheAnswerChanged" : "SwitchedOnLater");
    });

TEST_F(AdsManagerStartupTest, WithoutASplashScreenLeavingTheSplashOnlyLogs) {
    consent(1);
    start({}, /*withSplash=*/false);
    // The 3 s delay does run out here, which the log line proves; the scene stays at 0 because
    // there is no splash screen to act on it.
    seconds(4.0f);
    EXPECT_TRUE(logged("splash deactive"));
    EXPECT_EQ(engine->activeSceneIndex(), 0);
}

TEST_F(AdsManagerStartupTest, ASecondManagerRemovesItselfAndStartsNothing) {
    consent(1);
    AdsManager& first = start();
    seconds(3.5f);
    ASSERT_EQ(engine->activeSceneIndex(), 1);
    forget();

    engine->loadScene(0);  // the start-up scene again, with its own manager
    frames(2);
    EXPECT_EQ(AdsManager::instance, &first);
    // As a substring this covers the starts of AdMob, Unity Ads and AppLovin, whose call is named
    // initializeSdk.
    EXPECT_FALSE(anyCall(journal(), "initialize"));
    EXPECT_EQ(log.count("Adsmanager Started"), 0);
    // It still ran its creation step, then went away with its object.
    EXPECT_EQ(log.count("Adsmanager Awaked"), 1);
    // The first manager survived the load outside the active scene, so anything found here would
    // be the second one.
    EXPECT_EQ(engine->activeScene().findComponent<AdsManager>(), nullptr);
}

// Notes that the engine ran the creation step. The pointer alone would not show it, since adding
// the component is enough to set that.
struct Probe : engine::Component {
    bool created = false;
    void onCreate() override { created = true; }
};

TEST_F(AdsManagerStartupTest, ObjectsAfterTheManagerInTheStartUpSceneAreStillCreated) {
    Probe* probe = nullptr;
    // Has to be set before start(), which builds the scene and calls it.
    extraObjects = [&probe](engine::Scene& s) { probe = &s.createObject("After").addComponent<Probe>(); };
    start();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->created);
}

TEST_F(AdsManagerStartupTest, AdsLoadAndCloseWhileTheGameIsFrozen) {
    consent(1);
    ads->config().setAll({1.0, 0.5, "", 2.0});
    start();
    // Stops game time while seconds() still moves unscaled time on, so a load or an ad timed by
    // the game clock would never finish below.
    engine->time().timeScale = 0.0f;
    seconds(1.0f);  // every load answers on unscaled time
    ASSERT_TRUE(manager->isLoaded_Interstitial_FB);
    manager->ShowInterstitial_FB();
    frames(1);
    ASSERT_TRUE(ads->screen().current().has_value());
    seconds(2.1f);  // and the card plays its duration on unscaled time
    EXPECT_FALSE(ads->screen().current().has_value());
    EXPECT_TRUE(logged("Interstitial ad did close."));
}

TEST_F(AdsManagerStartupTest, LinksGoToThePlatformUnchanged) {
    std::vector<std::string> opened;
    // Replaces the opening of links with a recorder that reports success. It keeps a reference to
    // opened, so that list must outlive the calls below.
    engine->platform().setUrlLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    start([](AdsManager& m) {
        m.rateUsLink = "https://example.org/rate";
        m.moreAppsLink = "https://example.org/more";
        m.PrivacyPloicyURL = "https://example.org/privacy";
    });
    manager->RateUs();
    manager->MoreApps();
    manager->PrivacyPolicy();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate", "https://example.org/more",
                                                "https://example.org/privacy"}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The platform is destroyed first, just after an interstitial was asked for, and the manager is
// then driven for two more frames and asked for another ad. engine.reset() comes last and takes
// the manager with it, so the manager pointer must not be used afterwards. There is no value to
// compare: reaching the end without a crash is the result.
TEST_F(AdsManagerStartupTest, APlatformLetGoBeforeTheEngineLeavesNothingDangling) {
    consent(1);
    start([](AdsManager& m) { m.RewardedVideoActive = true; });
    seconds(1.0f);
    manager->ShowInterstitial_FB();
    frames(1);
    ads.reset();  // an application that tears down in the wrong order
    frames(2);
    manager->Show_Priority_InterStitialAd();
    engine.reset();
    SUCCEED();
}

}  // namespace
}  // namespace game::testing
