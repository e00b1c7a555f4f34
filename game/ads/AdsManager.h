#pragma once

// The game's single ad manager. It lives from the start-up scene to the end of the process and every other
// component reaches it through `AdsManager::instance` (check it for null: scenes tested on their own have no
// manager). It asks once for consent, starts the five networks, leaves the splash scene, picks the banner
// network and routes interstitial and rewarded requests through fixed chains (see AdsManager.cpp).
//
// The manager never pays a reward and never reports how an ad ended: a caller that offers a reward grants it
// itself when it asks for the video.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "adsdk/AdKinds.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace adsdk {
class AdPlatform;
class SandboxPlatform;
class AdmobBannerView;
class AdmobInterstitialAd;
class AdmobRewardedAd;
class AudienceBannerView;
class AudienceInterstitialAd;
class AudienceRewardedVideoAd;
}  // namespace adsdk

namespace game {

class AdmobAdapter;
class AudienceNetworkAdapter;
class UnityAdsAdapter;
class AppLovinAdapter;
class ChartboostAdapter;
class UnityAdsEventListener;

class AdsManager : public engine::Component {
  public:
    AdsManager();
    ~AdsManager() override;

    // The one live manager; null until the first manager is created and after it is destroyed.
    static AdsManager* instance;

    // ---- Settings (scene fields; the ads configuration file may override them) ----
    // Scene objects of the start-up scene: they read as none once that scene is gone.
    engine::ObjectRef splashScreen;
    float splashDeactiveTime = 3.0f;
    // Publisher pacing: an interstitial asked for sooner than this after the last one let through is
    // skipped. 0 (the default) lets every ask through.
    float interstitialMinIntervalSeconds = 0.0f;
    // Banner positions. Audience Network: 0 custom, 1 top, 2 bottom. AdMob: 0 top, 1 bottom, 2 top-left,
    // 3 top-right, 4 bottom-left, 5 bottom-right, 6 centre. Unity Ads: 0 top-left, 1 top-centre, 2 top-right,
    // 3 bottom-left, 4 bottom-centre, 5 bottom-right, 6 centre.
    int FB_BannerAdViewPosition = 1;
    int Admob_BannerPosition = 0;
    int unity_BannerPosition = 1;
    bool Enable_FaceBookAdNetwork = true;
    bool Enable_AdmobAdNetwork = true;
    bool Enable_UnityAdNetwork = true;
    bool Enable_ApplovinAdNetwork = true;
    bool Enable_ChartboostAdNetwork = true;
    bool EnableFaceBook_Banner = true;
    bool EnableAdmob_Banner = true;
    bool EnableUnity_Banner = true;

    // Identifiers: this Android build reads the Android variants; the iOS ones are held alongside.
    std::string admob_Android_appId, admob_IOS_appId;
    std::string AdmobBanner_Android_Id, admobBanner_IOS_Id;
    std::string admob_Interstitial_AndroidId, admob_Interstitial_IOSId;
    std::string admob_Rewarded_AndroidId, admob_Rewarded_IOSId;
    std::string chartboost_Android_Appid, chartboost_IOS_Appid;
    std::string chartboost_Android_App_Signature, chartboost_IOS_App_Signature;
    std::string UnityAd_AndroidId, UnityAd_IOSId;
    std::string Unity_Android_Banner_PlacementId = "Banner", Unity_IOS_Banner_PlacementId = "Banner";
    std::string Unity_Android_Video_PlacementId = "video", Unity_IOS_Video_PlacementId = "video";
    std::string Unity_Android_RewardVideo_PlacementId = "rewardedVideo",
                Unity_IOS_RewardVideo_PlacementId = "rewardedVideo";
    std::string FB_Banner_AndroidID, FB_Banner_IOSID;
    std::string FB_Interstitial_AndroidID, FB_Interstitial_IOSID;
    std::string FB_RewardedVideo_AndroidID, FB_RewardedVideo_IOSID;
    // The AppLovin SDK key comes only from the ads configuration file or the environment; no operation of
    // the manager reads it and it is never logged.
    std::string applovinAndroidKey, applovinIOSKey;

    std::string rateUsLink;
    std::string moreAppsLink;
    bool RewardedVideoActive = false;
    bool TestAdsEnable = false;
    engine::ObjectRef GDPRDialoge;
    std::string PrivacyPloicyURL = "https://curbside.example/privacy-policy";
    bool debugLogEnable = false;

    // ---- Class-wide ad object slots: at most one object of each kind; a new one replaces the slot ----
    static std::shared_ptr<adsdk::AdmobBannerView> admob_BannerView;
    static std::shared_ptr<adsdk::AdmobInterstitialAd> admob_Interstitial;
    static std::shared_ptr<adsdk::AdmobRewardedAd> admob_RewardAd;
    static std::shared_ptr<adsdk::AudienceBannerView> adView_FBbanner;
    static std::shared_ptr<adsdk::AudienceInterstitialAd> interstitialAd_FB;
    static std::shared_ptr<adsdk::AudienceRewardedVideoAd> rewardedVideoAd_FB;

    // ---- Per-instance runtime state ----
    bool isLoaded_Interstitial_FB = false;
    bool didClose = false;
    bool isLoaded_RewardAd_FB = false;
    bool didClose_Reward = false;
    UnityAdsEventListener* unityAdEventListener = nullptr;

    // ---- Core operations ----
    // Consent dialog buttons: agree passes true, decline false.
    void SetGDPRActivation(bool isAgree);
    // A changed answer, given later (the settings panel's privacy row): stored and passed to every network
    // at once; start-up is not repeated.
    void ChangeConsent(bool isAgree);
    void InitAllAds();
    void InitializeBanner();
    void ShowBanner();
    void HideBanner();
    void Show_Priority_InterStitialAd();
    // True when any network has a rewarded video ready; when none has, asks all to load one.
    bool CheckRewardedVideoIsAvailable();
    void ShowRewardedVideo();
    void RateUs();
    void MoreApps();
    void PrivacyPolicy();
    void SplashDeActive();

    // ---- AdMob ----
    void InitializeGoogleMobileAds();
    void RequestBanner_Admob();
    void ShowAdmob_Banner();
    void HideAdmob_Banner();
    void RequestInterstitial_Admob();
    void ShowInterstitial_Admob();
    void Request_Admob_RewardAdVideo();
    void ShowAdmob_RewardAd();
    bool Check_Admob_RewardAd();

    // ---- Audience Network ----
    void LoadBanner_FB();
    void Show_Banner_FB(bool isShow);
    void LoadInterstitial_FB();
    void ShowInterstitial_FB();
    void LoadRewardedVideo_FB();
    void Show_FB_RewardedVideo();
    bool Check_FB_RewardedVideo();

    // ---- Unity Ads ----
    void InitUnityAd();
    // A delayed routine: the caller starts it on a component of its own (startRoutine), which runs it.
    engine::Routine Show_Unity_BannerWhenReady();
    // The same routine on behalf of an earlier banner ask (a fall-back after another banner failed).
    engine::Routine Show_Unity_BannerWhenReady(unsigned ask);
    void Show_UnityBanner(bool isShow);
    void ShowUnityAd();
    void ShowUnity_RewardAd();
    bool Check_Unity_RewardAd();

    // ---- AppLovin ----
    void InitApplovin();
    void InitApplovinRewardedVideo();
    void ShowAppLovin();
    void ShowApplovinRewardedVideo();
    bool Check_ApplovinRewardedVideo();

    // ---- Chartboost ----
    void CreateChartboost();
    void Cache_ChartBoostAds();
    void ShowChartBoost();

    // ---- Plumbing (not part of the game's ad calls) ----
    // Writes `line` to the log when debugLogEnable of the live manager is on (the event components' lines).
    static void debugLog(const std::string& line);
    // The same for a warning-level line, written as "warning: " followed by `line`.
    static void debugWarning(const std::string& line);
    // Writes `line` to the log when this manager's debugLogEnable is on.
    void writeLog(const std::string& line) const;
    // The ad SDKs this manager talks to: the installed platform, else a sandbox of its own.
    adsdk::AdPlatform& platform() const;
    // Banner asks and hides. An ask (a banner request, a show, a poll) notes how many hides came before it;
    // once another hide has come, nothing that ask started puts a banner on screen: not its load, not a
    // fall-back to another network after its failure, not a poll, however late the answer arrives.
    unsigned bannerAsk() const { return bannerHides_; }
    bool bannerStillWanted(unsigned ask) const { return ask == bannerHides_; }
    void endBannerAsks() { ++bannerHides_; }
    // Tells `network` the current consent answer when it has not heard that answer yet: a network switched
    // on later (the test panel's toggles), or one that was off when the answer changed. Every start, load,
    // show and readiness test of a network comes after this. AdMob hears the answer with each request.
    void keepInformed(adsdk::Network network);
    // The SDKs, for a call into `network` that bypasses its adapter: the network has heard the answer.
    adsdk::AdPlatform& informed(adsdk::Network network);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;
    void onDestroy() override;

  private:
    void applyConfiguration();
    void scheduleSplashAndBanner();
    void sendConsent(bool isAgree);
    void tellConsent(adsdk::Network network, bool isAgree);
    void loadSceneAfterThis() const;

    // First: the adapters are handed the life token while the manager is built.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    // Interstitial pacing: the unscaled time of the last ask let through, and how deep the asks are nested
    // (a chain falling back to the next network asks again; only the outermost ask is paced).
    template <class Show>
    void showPaced(const char* network, Show&& show);
    double lastInterstitialAsk_ = -1.0;
    unsigned bannerHides_ = 0;
    // The answer each network heard last; none before the first.
    std::array<std::optional<bool>, adsdk::kNetworkCount> toldConsent_;
    int interstitialDepth_ = 0;
    mutable std::unique_ptr<adsdk::SandboxPlatform> ownPlatform_;
    engine::ObjectRef unityListenerObject_;
    std::unique_ptr<AdmobAdapter> admob_;
    std::unique_ptr<AudienceNetworkAdapter> audience_;
    std::unique_ptr<UnityAdsAdapter> unity_;
    std::unique_ptr<AppLovinAdapter> appLovin_;
    std::unique_ptr<ChartboostAdapter> chartboost_;
};

}  // namespace game
