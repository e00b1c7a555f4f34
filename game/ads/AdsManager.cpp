#include "game/ads/AdsManager.h"

// Design note. The manager is the only ad component the game calls. Its network operations live in one
// adapter per network (AdmobAdapter, AudienceNetworkAdapter, UnityAdsAdapter, AppLovinAdapter,
// ChartboostAdapter); this file holds start-up, consent, the banner choice and the interstitial and rewarded
// chains, written as tables in the order the networks are tried. The SDKs are those of the installed
// adsdk::AdPlatform (a sandbox of the manager's own when none is installed); the manager drains their
// callbacks once a frame from its update, on unscaled time, so ads load and close while the game is frozen.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "adsdk/AdPlatform.h"
#include "adsdk/SandboxPlatform.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Printable.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/ads/UnityAdsEventListener.h"
#include "game/ads/detail/AdmobAdapter.h"
#include "game/ads/detail/AdsSettings.h"
#include "game/ads/detail/AppLovinAdapter.h"
#include "game/ads/detail/AudienceNetworkAdapter.h"
#include "game/ads/detail/ChartboostAdapter.h"
#include "game/ads/detail/UnityAdsAdapter.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/StoredEnumeration.h"

namespace game {
namespace {

using Step = void (AdsManager::*)();
using Test = bool (AdsManager::*)();

// The stored answer is -1 for not asked, 0 for declined and 1 for agreed.
constexpr int kConsentNotAsked = -1;
constexpr float kBannerDelaySeconds = 0.3f;

// Banner choice: the first banner flag that is on picks the network; only that one is tried.
struct BannerRow {
    // A pointer to member, so the shared table reads the flag of whichever manager walks it, at
    // the time of the call.
    bool AdsManager::*flag;
    std::function<void(AdsManager&)> initialize;
    std::function<void(AdsManager&)> show;
};
// Built on first use and shared afterwards. With the Facebook and AdMob flags both on, the
// Facebook row wins for loading and for showing; AdMob is reached only when the Facebook flag is
// off. The Unity row loads by starting a routine on the manager, since it has to wait until the
// banner is ready.
const std::array<BannerRow, 3>& bannerRows() {
    static const std::array<BannerRow, 3> kRows{{
        {&AdsManager::EnableFaceBook_Banner, [](AdsManager& m) { m.LoadBanner_FB(); },
         [](AdsManager& m) { m.Show_Banner_FB(true); }},
        {&AdsManager::EnableAdmob_Banner, [](AdsManager& m) { m.RequestBanner_Admob(); },
         [](AdsManager& m) { m.ShowAdmob_Banner(); }},
        {&AdsManager::EnableUnity_Banner,
         [](AdsManager& m) { m.startRoutine(m.Show_Unity_BannerWhenReady()); },
         [](AdsManager& m) { m.Show_UnityBanner(true); }},
    }};
    return kRows;
}

// Interstitial priority: the first row whose network holds a loaded interstitial shows it, then asks for
// what the row names. Rows 2 to 4 ask the networks directly, whatever their enable flags say.
struct PriorityRow {
    // ready must only ask, because it runs for each row until one answers true; then runs straight
    // after show, without waiting for the ad to close.
    std::function<bool(AdsManager&)> ready;
    Step show;
    std::function<void(AdsManager&)> then;
};
const std::array<PriorityRow, 4>& priorityRows() {
    static const std::array<PriorityRow, 4> kRows{{
        {[](AdsManager& m) { return m.isLoaded_Interstitial_FB; }, &AdsManager::ShowInterstitial_FB,
         [](AdsManager&) {}},
        {[](AdsManager&) {
             return AdsManager::admob_Interstitial && AdsManager::admob_Interstitial->isLoaded();
         },
         &AdsManager::ShowInterstitial_Admob, [](AdsManager& m) { m.LoadInterstitial_FB(); }},
        {[](AdsManager& m) {
             return m.informed(adsdk::Network::AppLovin).appLovin().hasPreloadedInterstitial();
         },
         &AdsManager::ShowAppLovin, [](AdsManager& m) { m.RequestInterstitial_Admob(); }},
        {[](AdsManager& m) { return m.informed(adsdk::Network::UnityAds).unityAds().isReady(); },
         &AdsManager::ShowUnityAd,
         [](AdsManager& m) { m.informed(adsdk::Network::AppLovin).appLovin().preloadInterstitial(); }},
    }};
    return kRows;
}

// Rewarded availability asks in one order and, when nothing is ready, loads in the same order.
constexpr std::array<Test, 4> kRewardedAvailability{
    &AdsManager::Check_ApplovinRewardedVideo, &AdsManager::Check_Admob_RewardAd,
    &AdsManager::Check_Unity_RewardAd, &AdsManager::Check_FB_RewardedVideo};
// Unlike the checks, which stop at the first success, all four loads run.
constexpr std::array<Step, 4> kRewardedLoads{&AdsManager::InitApplovinRewardedVideo,
                                             &AdsManager::Request_Admob_RewardAdVideo,
                                             &AdsManager::InitUnityAd, &AdsManager::LoadRewardedVideo_FB};

// Rewarded show tries the networks in another order.
struct RewardedShow {
    Test ready;
    Step show;
};
// When both AppLovin and Audience Network are ready, the availability check is satisfied by
// AppLovin, but the ad shown is Audience Network's. Code that asks and then shows must not assume
// the two pick the same network.
constexpr std::array<RewardedShow, 4> kRewardedShows{{
    {&AdsManager::Check_FB_RewardedVideo, &AdsManager::Show_FB_RewardedVideo},
    {&AdsManager::Check_ApplovinRewardedVideo, &AdsManager::ShowApplovinRewardedVideo},
    {&AdsManager::Check_Admob_RewardAd, &AdsManager::ShowAdmob_RewardAd},
    {&AdsManager::Check_Unity_RewardAd, &AdsManager::ShowUnity_RewardAd},
}};

// The networks that take a consent call, in the order they are told, with the flag that switches each on.
// AdMob takes none: every request carries the answer as "npa".
struct ConsentRow {
    adsdk::Network network;
    bool AdsManager::*enabled;
};
constexpr std::array<ConsentRow, 4> kConsentRows{{
    {adsdk::Network::AudienceNetwork, &AdsManager::Enable_FaceBookAdNetwork},
    {adsdk::Network::Chartboost, &AdsManager::Enable_ChartboostAdNetwork},
    {adsdk::Network::AppLovin, &AdsManager::Enable_ApplovinAdNetwork},
    {adsdk::Network::UnityAds, &AdsManager::Enable_UnityAdNetwork},
}};

// Climbs to the topmost parent, so that a manager placed on a child object has its whole tree kept
// across scene loads.
engine::SceneObject& rootOf(engine::SceneObject& object) {
    engine::SceneObject* o = &object;
    while (o->parent()) {
        o = o->parent();
    }
    return *o;
}

// Searches the active scene before the persistent one, and finishes each root with its descendants
// before the next root. With duplicate names the first in that order wins; null means no object
// has the name.
engine::SceneObject* findNamed(engine::Engine& engine, const std::string& name) {
    // activeScene() is asked only when there is one; a null entry is treated below as a scene
    // without roots.
    std::array<engine::Scene*, 2> scenes{engine.hasActiveScene() ? &engine.activeScene() : nullptr,
                                         &engine.persistentScene()};
    for (engine::Scene* scene : scenes) {
        for (engine::SceneObject* root : scene ? scene->roots() : std::vector<engine::SceneObject*>{}) {
            if (root->name() == name) {
                return root;
            }
            if (engine::SceneObject* found = root->findDescendant(name)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

// Claimed by the first manager created and set back to null only by that same manager, so code
// using it has to test for null.
AdsManager* AdsManager::instance = nullptr;
std::shared_ptr<adsdk::AdmobBannerView> AdsManager::admob_BannerView;
std::shared_ptr<adsdk::AdmobInterstitialAd> AdsManager::admob_Interstitial;
std::shared_ptr<adsdk::AdmobRewardedAd> AdsManager::admob_RewardAd;
std::shared_ptr<adsdk::AudienceBannerView> AdsManager::adView_FBbanner;
std::shared_ptr<adsdk::AudienceInterstitialAd> AdsManager::interstitialAd_FB;
std::shared_ptr<adsdk::AudienceRewardedVideoAd> AdsManager::rewardedVideoAd_FB;

// The adapters receive this manager while it is still being built. Members are initialized in
// declaration order, so life_ must be declared before audience_ for that adapter to be given a
// constructed token.
AdsManager::AdsManager()
    : admob_(std::make_unique<AdmobAdapter>(*this)),
      audience_(std::make_unique<AudienceNetworkAdapter>(*this, life_)),
      unity_(std::make_unique<UnityAdsAdapter>(*this)),
      appLovin_(std::make_unique<AppLovinAdapter>(*this)),
      chartboost_(std::make_unique<ChartboostAdapter>(*this)) {}

// Defined here, where the adapter headers are included, because unique_ptr needs the complete
// types to delete them.
AdsManager::~AdsManager() = default;

// ---- Logging ----

// The lines carry the networks' own texts (failure messages from the ads configuration, reward names):
// they are escaped as outside text.
void AdsManager::writeLog(const std::string& line) const {
    if (debugLogEnable) {
        engine().log().info(engine::printable(line));
    }
}

// For callers without a manager at hand; the line is dropped when there is no live manager.
void AdsManager::debugLog(const std::string& line) {
    if (instance) {
        instance->writeLog(line);
    }
}

void AdsManager::debugWarning(const std::string& line) {
    if (instance && instance->debugLogEnable) {
        instance->engine().log().warning(engine::printable(line));
    }
}

// ---- Platform ----

adsdk::AdPlatform& AdsManager::platform() const {
    // Asked afresh each time: an application that lets its platform go first leaves nothing dangling here.
    if (ownPlatform_) {
        // Once this manager has made its own sandbox it stays with it, even if another platform is
        // installed later.
        return *ownPlatform_;
    }
    if (adsdk::AdPlatform* installed = adsdk::AdPlatform::current()) {
        return *installed;
    }
    // No platform installed (a scene tested on its own): a sandbox of this manager's, for its lifetime.
    ownPlatform_ = std::make_unique<adsdk::SandboxPlatform>(&engine());
    // Installing it lets other code that asks for the current platform reach the same sandbox, and
    // so the same ad state.
    adsdk::AdPlatform::install(ownPlatform_.get());
    return *ownPlatform_;
}

// Runs first in onCreate so that the switches tested after it already hold any configured values.
// Being the first use of platform(), it can also be what creates the manager's own sandbox.
void AdsManager::applyConfiguration() {
    AdsSettings::apply(platform().managerSettings(), *this);
}

// ---- Lifecycle ----

void AdsManager::onCreate() {
    applyConfiguration();
    writeLog("Adsmanager Awaked");
    if (!instance) {
        instance = this;
        // Keeping the root lets the manager, and the ads it has loaded, survive the scene change
        // made by SplashDeActive.
        rootOf(object()).keepAcrossLoads();
    } else {
        // Destruction waits for the end of the frame, so the duplicate still receives callbacks
        // until then; that is why onStart, onUpdate and onDestroy compare instance with this.
        object().destroy();
    }
    engine::Preferences& prefs = engine().prefs();
    // An answer other than not asked, declined or agreed (a damaged store) is asked again, like none.
    StoredEnumeration::ReadOrStoreDefault(prefs, keys::GDPRPolicy, {kConsentNotAsked, 0, 1},
                                          kConsentNotAsked);
    // Reads the value after the repair above: a stored 5 has become -1 and opens the dialog, while
    // 0 and 1 leave it alone.
    if (prefs.getInt(keys::GDPRPolicy) == kConsentNotAsked && GDPRDialoge) {
        GDPRDialoge->setActive(true);
    }
    // The listener is found by its object's name, so renaming that object in the scene disconnects
    // it. Without the object both members stay empty, and InitAllAds skips the registration.
    if (Enable_UnityAdNetwork) {
        engine::SceneObject* holder = findNamed(engine(), "UnityAdsEventListener");
        unityAdEventListener = holder ? holder->getComponent<UnityAdsEventListener>() : nullptr;
        unityListenerObject_ = holder;
    }
}

void AdsManager::onEnable() {
    writeLog("Adsmanager Enabled");
}

void AdsManager::onStart() {
    // A second manager removes itself at the end of its first frame; it must not start the ads again.
    if (instance != this) {
        return;
    }
    writeLog("Adsmanager Started");
    const int consent = engine().prefs().getInt(keys::GDPRPolicy, kConsentNotAsked);
    // With an answer stored, the splash and banner timers start now. Without one they wait for
    // SetGDPRActivation, so the splash stays until the player has answered.
    if (consent == 0 || consent == 1) {
        if (GDPRDialoge) {
            GDPRDialoge->setActive(false);
        }
        scheduleSplashAndBanner();
    }
    // Every network hears the stored answer before it starts and loads; with none yet, "no consent".
    sendConsent(consent == 1);
    InitAllAds();
}

void AdsManager::onUpdate() {
    // Restricting this to the live manager keeps a duplicate from pumping the shared platform a
    // second time in the same frame.
    if (instance == this) {
        platform().pump(engine().time().unscaledTime);
    }
}

void AdsManager::onDestroy() {
    // A duplicate goes while the first manager is still working, so it must not touch instance or
    // the shared slots.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    // The slots are class-wide but hold objects of this manager's SDKs: they go with it.
    admob_BannerView.reset();
    admob_Interstitial.reset();
    admob_RewardAd.reset();
    adView_FBbanner.reset();
    interstitialAd_FB.reset();
    rewardedVideoAd_FB.reset();
}

// ---- Consent and start-up ----

void AdsManager::scheduleSplashAndBanner() {
    // Both delays count from this call and neither waits for the other. With splashDeactiveTime at
    // 5, the banner starts loading after 0.3 seconds and the scene changes after 5.
    invoke([this] { SplashDeActive(); }, splashDeactiveTime);
    invoke([this] { InitializeBanner(); }, kBannerDelaySeconds);
}

void AdsManager::sendConsent(bool isAgree) {
    // A network that is off hears nothing now; it hears the answer before its next call (keepInformed).
    for (const ConsentRow& row : kConsentRows) {
        if (this->*row.enabled) {
            tellConsent(row.network, isAgree);
        }
    }
}

void AdsManager::keepInformed(adsdk::Network network) {
    const bool agreed = engine().prefs().getInt(keys::GDPRPolicy, kConsentNotAsked) == 1;
    if (network != adsdk::Network::AdMob && toldConsent_[static_cast<std::size_t>(network)] != agreed) {
        tellConsent(network, agreed);
    }
}

adsdk::AdPlatform& AdsManager::informed(adsdk::Network network) {
    keepInformed(network);
    return platform();
}

void AdsManager::tellConsent(adsdk::Network network, bool isAgree) {
    // Noted first: the calls below reach the SDKs through the adapters, which ask keepInformed again.
    toldConsent_[static_cast<std::size_t>(network)] = isAgree;
    switch (network) {
        case adsdk::Network::AudienceNetwork:
            platform().audienceNetwork().setDataProcessingOptions(
                isAgree ? std::vector<std::string>{} : std::vector<std::string>{"LDU"}, 0, 0);
            break;
        case adsdk::Network::Chartboost:
            platform().chartboost().setPIDataUseConsent(isAgree ? adsdk::CBPIDataUseConsent::YesBehavioral
                                                                : adsdk::CBPIDataUseConsent::NoBehavioral);
            break;
        case adsdk::Network::AppLovin:
            appLovin_->setHasUserConsent(isAgree);
            break;
        case adsdk::Network::UnityAds: {
            adsdk::UnityMetaData gdpr("gdpr");
            gdpr.set("consent", isAgree ? "true" : "false");
            platform().unityAds().setMetaData(gdpr);
            break;
        }
        case adsdk::Network::AdMob:
            break;
    }
}

// Handles the answer given in the dialog. The networks were already started by onStart with "no
// consent", so this sends the new answer and releases the splash and banner without initializing
// them again.
void AdsManager::SetGDPRActivation(bool isAgree) {
    engine().prefs().setInt(keys::GDPRPolicy, isAgree ? 1 : 0);
    sendConsent(isAgree);
    if (GDPRDialoge) {
        GDPRDialoge->setActive(false);
    }
    scheduleSplashAndBanner();
}

// For changing the answer later on. It stores and sends the choice but schedules nothing; using
// SetGDPRActivation instead would run the splash timer again and move the game on to another
// scene.
void AdsManager::ChangeConsent(bool isAgree) {
    writeLog("ChangeConsent At Adsmanager");
    engine().prefs().setInt(keys::GDPRPolicy, isAgree ? 1 : 0);
    sendConsent(isAgree);
}

void AdsManager::InitAllAds() {
    writeLog("Initialization of All ads");
    InitializeGoogleMobileAds();
    CreateChartboost();
    Cache_ChartBoostAds();
    RequestInterstitial_Admob();
    InitApplovin();
    LoadInterstitial_FB();
    // The listener is added before InitUnityAd so that it is in place for whatever the start-up
    // reports.
    if (Enable_UnityAdNetwork && unityAdEventListener && unityListenerObject_) {
        platform().unityAds().addListener(*unityAdEventListener, unityAdEventListener->lifeToken());
    }
    InitUnityAd();
    // Unity Ads is absent from this block because InitUnityAd, its entry in the rewarded loads,
    // has just run.
    if (RewardedVideoActive) {
        LoadRewardedVideo_FB();
        InitApplovinRewardedVideo();
        Request_Admob_RewardAdVideo();
    }
}

// Hides nothing itself: when splashScreen is set it leaves the splash by loading the next scene in
// the build list; otherwise it only logs.
void AdsManager::SplashDeActive() {
    writeLog("splash deactive");
    if (splashScreen) {
        loadSceneAfterThis();
    }
}

void AdsManager::loadSceneAfterThis() const {
    const int next = engine().activeSceneIndex() + 1;
    // In a list of three, index 1 leads to 2, and index 2 would give 3 and is refused. An active
    // index of -1 gives 0, which is refused too, so the first scene is never loaded from here.
    if (next > 0 && next < engine().buildListSize()) {
        engine().loadScene(next);
    }
}

// ---- Banner ----

void AdsManager::InitializeBanner() {
    writeLog("InitializeBanner At Adsmanager");
    // With no banner flag on, the loop ends and nothing is loaded.
    for (const BannerRow& row : bannerRows()) {
        if (this->*row.flag) {
            row.initialize(*this);
            return;
        }
    }
}

void AdsManager::ShowBanner() {
    writeLog("ShowBanner At Adsmanager");
    for (const BannerRow& row : bannerRows()) {
        // Uses the same table as InitializeBanner, so both pick the same network as long as the
        // flags have not changed in between.
        if (this->*row.flag) {
            row.show(*this);
            return;
        }
    }
}

void AdsManager::HideBanner() {
    writeLog("HideBanner At Adsmanager");
    endBannerAsks();
    HideAdmob_Banner();
    Show_Banner_FB(false);
    Show_UnityBanner(false);
}

// ---- Interstitial and rewarded chains ----

void AdsManager::Show_Priority_InterStitialAd() {
    for (const PriorityRow& row : priorityRows()) {
        if (row.ready(*this)) {
            std::invoke(row.show, this);
            row.then(*this);
            return;
        }
    }
    LoadInterstitial_FB();
    RequestInterstitial_Admob();
    informed(adsdk::Network::AppLovin).appLovin().preloadInterstitial();
    InitUnityAd();
}

// More than a query: a false answer also starts loads on all four networks, so asking again later
// may succeed.
bool AdsManager::CheckRewardedVideoIsAvailable() {
    writeLog("CheckRewardedVideoIsAvailable At Adsmanager");
    for (Test ready : kRewardedAvailability) {
        if (std::invoke(ready, this)) {
            return true;
        }
    }
    for (Step load : kRewardedLoads) {
        std::invoke(load, this);
    }
    return false;
}

// Shows nothing when no network is ready and starts no loads; CheckRewardedVideoIsAvailable is the
// call that does that.
void AdsManager::ShowRewardedVideo() {
    writeLog("ShowRewardedVideo At Adsmanager");
    for (const RewardedShow& row : kRewardedShows) {
        if (std::invoke(row.ready, this)) {
            std::invoke(row.show, this);
            return;
        }
    }
}

// ---- Links ----

void AdsManager::RateUs() {
    engine().platform().openUrl(rateUsLink);
}
void AdsManager::MoreApps() {
    engine().platform().openUrl(moreAppsLink);
}
void AdsManager::PrivacyPolicy() {
    engine().platform().openUrl(PrivacyPloicyURL);
}

// ---- Network operations, one adapter per network ----

void AdsManager::InitializeGoogleMobileAds() {
    admob_->InitializeGoogleMobileAds();
}
void AdsManager::RequestBanner_Admob() {
    admob_->RequestBanner_Admob();
}
void AdsManager::ShowAdmob_Banner() {
    admob_->ShowAdmob_Banner();
}
void AdsManager::HideAdmob_Banner() {
    admob_->HideAdmob_Banner();
}
void AdsManager::RequestInterstitial_Admob() {
    admob_->RequestInterstitial_Admob();
}
// Lets an outermost interstitial request through only if enough time has passed since the last one
// let through. With an interval of 30 and the last at 100, a request at 120 is skipped and one at
// 130 passes. A show started from inside another show is not held back, as it belongs to the same
// request. An interval of 0 or less turns pacing off.
template <class Show>
void AdsManager::showPaced(const char* network, Show&& show) {
    if (interstitialDepth_ == 0 && interstitialMinIntervalSeconds > 0.0f) {
        const double now = engine().time().unscaledTime;
        // A negative lastInterstitialAsk_ means there has been no request yet. A skipped request
        // leaves the time alone, so repeated presses do not prolong the wait.
        if (lastInterstitialAsk_ >= 0.0 && now - lastInterstitialAsk_ < interstitialMinIntervalSeconds) {
            writeLog(std::string("interstitial skipped (") + network + "): sooner than " +
                     std::to_string(interstitialMinIntervalSeconds) + " s after the last");
            return;
        }
        // Recorded before show runs, so a request counts even if the network then has no ad to
        // display.
        lastInterstitialAsk_ = now;
    }
    // Raised only while show runs, so that a call coming back into showPaced sees a depth above 0
    // and passes the interval test by.
    ++interstitialDepth_;
    show();
    --interstitialDepth_;
}

void AdsManager::ShowInterstitial_Admob() {
    // The network name is used only in the skip message; the interval is shared, so an AdMob show
    // also delays the next one from any other network.
    showPaced("AdMob", [this] { admob_->ShowInterstitial_Admob(); });
}
void AdsManager::Request_Admob_RewardAdVideo() {
    admob_->Request_Admob_RewardAdVideo();
}
void AdsManager::ShowAdmob_RewardAd() {
    admob_->ShowAdmob_RewardAd();
}
bool AdsManager::Check_Admob_RewardAd() {
    return admob_->Check_Admob_RewardAd();
}

void AdsManager::LoadBanner_FB() {
    audience_->LoadBanner_FB();
}
void AdsManager::Show_Banner_FB(bool isShow) {
    audience_->Show_Banner_FB(isShow);
}
void AdsManager::LoadInterstitial_FB() {
    audience_->LoadInterstitial_FB();
}
void AdsManager::ShowInterstitial_FB() {
    showPaced("Audience Network", [this] { audience_->ShowInterstitial_FB(); });
}
void AdsManager::LoadRewardedVideo_FB() {
    audience_->LoadRewardedVideo_FB();
}
void AdsManager::Show_FB_RewardedVideo() {
    audience_->Show_FB_RewardedVideo();
}
bool AdsManager::Check_FB_RewardedVideo() {
    return audience_->Check_FB_RewardedVideo();
}

void AdsManager::InitUnityAd() {
    unity_->InitUnityAd();
}
engine::Routine AdsManager::Show_Unity_BannerWhenReady() {
    return unity_->Show_Unity_BannerWhenReady(life_, bannerAsk());
}
engine::Routine AdsManager::Show_Unity_BannerWhenReady(unsigned ask) {
    return unity_->Show_Unity_BannerWhenReady(life_, ask);
}
void AdsManager::Show_UnityBanner(bool isShow) {
    unity_->Show_UnityBanner(isShow);
}
void AdsManager::ShowUnityAd() {
    showPaced("Unity Ads", [this] { unity_->ShowUnityAd(); });
}
void AdsManager::ShowUnity_RewardAd() {
    unity_->ShowUnity_RewardAd();
}
bool AdsManager::Check_Unity_RewardAd() {
    return unity_->Check_Unity_RewardAd();
}

void AdsManager::InitApplovin() {
    appLovin_->InitApplovin();
}
void AdsManager::InitApplovinRewardedVideo() {
    appLovin_->InitApplovinRewardedVideo();
}
void AdsManager::ShowAppLovin() {
    showPaced("AppLovin", [this] { appLovin_->ShowAppLovin(); });
}
void AdsManager::ShowApplovinRewardedVideo() {
    appLovin_->ShowApplovinRewardedVideo();
}
bool AdsManager::Check_ApplovinRewardedVideo() {
    return appLovin_->Check_ApplovinRewardedVideo();
}

void AdsManager::CreateChartboost() {
    chartboost_->CreateChartboost();
}
void AdsManager::Cache_ChartBoostAds() {
    chartboost_->Cache_ChartBoostAds();
}
void AdsManager::ShowChartBoost() {
    // Reached by a direct call only, but it obeys and restarts the same interval as the other
    // networks.
    showPaced("Chartboost", [this] { chartboost_->ShowChartBoost(); });
}

}  // namespace game
