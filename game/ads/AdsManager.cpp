#include "game/ads/AdsManager.h"

// Placeholder bodies while the networks are written: every network answers that nothing is loaded.
namespace adsdk {
class AdPlatform {};
class SandboxPlatform {};
class AdmobBannerView {};
class AdmobInterstitialAd {};
class AdmobRewardedAd {};
class AudienceBannerView {};
class AudienceInterstitialAd {};
class AudienceRewardedVideoAd {};
}  // namespace adsdk

namespace game {

class AdmobAdapter {};
class AudienceNetworkAdapter {};
class UnityAdsAdapter {};
class AppLovinAdapter {};
class ChartboostAdapter {};

AdsManager* AdsManager::instance = nullptr;
std::shared_ptr<adsdk::AdmobBannerView> AdsManager::admob_BannerView;
std::shared_ptr<adsdk::AdmobInterstitialAd> AdsManager::admob_Interstitial;
std::shared_ptr<adsdk::AdmobRewardedAd> AdsManager::admob_RewardAd;
std::shared_ptr<adsdk::AudienceBannerView> AdsManager::adView_FBbanner;
std::shared_ptr<adsdk::AudienceInterstitialAd> AdsManager::interstitialAd_FB;
std::shared_ptr<adsdk::AudienceRewardedVideoAd> AdsManager::rewardedVideoAd_FB;

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

void AdsManager::SetGDPRActivation(bool) {}
void AdsManager::InitAllAds() {}
void AdsManager::InitializeBanner() {}
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
void AdsManager::Show_Priority_InterStitialAd() {}
bool AdsManager::CheckRewardedVideoIsAvailable() {
    return false;
}
void AdsManager::ShowRewardedVideo() {}
void AdsManager::RateUs() {}
void AdsManager::MoreApps() {}
void AdsManager::PrivacyPolicy() {}
void AdsManager::SplashDeActive() {}
void AdsManager::InitializeGoogleMobileAds() {}
void AdsManager::RequestBanner_Admob() {}
void AdsManager::ShowAdmob_Banner() {}
void AdsManager::HideAdmob_Banner() {}
void AdsManager::RequestInterstitial_Admob() {}
void AdsManager::ShowInterstitial_Admob() {}
void AdsManager::Request_Admob_RewardAdVideo() {}
void AdsManager::ShowAdmob_RewardAd() {}
bool AdsManager::Check_Admob_RewardAd() {
    return false;
}
void AdsManager::LoadBanner_FB() {}
void AdsManager::Show_Banner_FB(bool) {}
void AdsManager::LoadInterstitial_FB() {}
void AdsManager::ShowInterstitial_FB() {}
void AdsManager::LoadRewardedVideo_FB() {}
void AdsManager::Show_FB_RewardedVideo() {}
bool AdsManager::Check_FB_RewardedVideo() {
    return false;
}
void AdsManager::InitUnityAd() {}
engine::Routine AdsManager::Show_Unity_BannerWhenReady() {
    co_return;
}
void AdsManager::Show_UnityBanner(bool) {}
void AdsManager::ShowUnityAd() {}
void AdsManager::ShowUnity_RewardAd() {}
bool AdsManager::Check_Unity_RewardAd() {
    return false;
}
void AdsManager::InitApplovin() {}
void AdsManager::InitApplovinRewardedVideo() {}
void AdsManager::ShowAppLovin() {}
void AdsManager::ShowApplovinRewardedVideo() {}
bool AdsManager::Check_ApplovinRewardedVideo() {
    return false;
}
void AdsManager::CreateChartboost() {}
void AdsManager::Cache_ChartBoostAds() {}
void AdsManager::ShowChartBoost() {}
void AdsManager::debugLog(const std::string&) {}
void AdsManager::debugWarning(const std::string&) {}
adsdk::AdPlatform& AdsManager::platform() const {
    return *platform_;
}

void AdsManager::onCreate() {
    if (instance == nullptr) {
        instance = this;
    }
}
void AdsManager::onEnable() {}
void AdsManager::onStart() {}
void AdsManager::onUpdate() {}
void AdsManager::onDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void AdsManager::applyConfiguration() {}
void AdsManager::scheduleSplashAndBanner() {}
void AdsManager::sendConsent(bool) {}

}  // namespace game
