/*
 * Tells the scene file registry which ad components exist and which of their fields and operations
 * a scene may name. The manager's settings come from the AdsSettings table, while its operations
 * and the test panel's are written out by hand. The event listeners are registered by name alone.
 * The strings are what scene files refer to, so changing one breaks the scenes that use it, even
 * if the C++ method keeps its name.
 */
#include "game/ads/AdsComponents.h"

#include <variant>

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "game/ads/AdmobEvent.h"
#include "game/ads/AdsButtoncalling.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ApplovinCustomEvents.h"
#include "game/ads/ChartboostEvent.h"
#include "game/ads/UnityAdsEventListener.h"
#include "game/ads/detail/AdsSettings.h"

namespace game {
namespace {

// Settings are added first, in a loop, and the hand-written fields and operations are then chained
// on the same type entry. Show_Unity_BannerWhenReady, the routine AdmobEvent starts, is not in the
// list, so a scene control cannot be bound to it through this registration.
void registerAdsManager(engine::ComponentRegistry& registry) {
    using M = AdsManager;
    auto type = registry.add<M>("AdsManager");
    // AdsConfig.cpp looks up and checks its keys through the same AdsSettings class, which keeps
    // the names used in scenes and in the configuration file in one place.
    for (const AdsSetting& setting : AdsSettings::table()) {
        // The table holds pointers to members of different types in one variant; the visit hands
        // field() the pointer with its real type, so each setting is registered as the type it has
        // in the manager.
        std::visit([&](auto member) { type.field(setting.name, member); }, setting.member);
    }
    type.field("splashScreen", &M::splashScreen)
        .field("GDPRDialoge", &M::GDPRDialoge)
        .operation("SetGDPRActivation", &M::SetGDPRActivation)
        .operation("ChangeConsent", &M::ChangeConsent)
        .operation("InitAllAds", &M::InitAllAds)
        .operation("InitializeBanner", &M::InitializeBanner)
        .operation("ShowBanner", &M::ShowBanner)
        .operation("HideBanner", &M::HideBanner)
        .operation("Show_Priority_InterStitialAd", &M::Show_Priority_InterStitialAd)
        .operation("ShowRewardedVideo", &M::ShowRewardedVideo)
        .operation("RateUs", &M::RateUs)
        .operation("MoreApps", &M::MoreApps)
        .operation("PrivacyPolicy", &M::PrivacyPolicy)
        .operation("SplashDeActive", &M::SplashDeActive)
        .operation("RequestBanner_Admob", &M::RequestBanner_Admob)
        .operation("ShowAdmob_Banner", &M::ShowAdmob_Banner)
        .operation("HideAdmob_Banner", &M::HideAdmob_Banner)
        .operation("ShowInterstitial_Admob", &M::ShowInterstitial_Admob)
        .operation("ShowAdmob_RewardAd", &M::ShowAdmob_RewardAd)
        .operation("LoadBanner_FB", &M::LoadBanner_FB)
        .operation("Show_Banner_FB", &M::Show_Banner_FB)
        .operation("ShowInterstitial_FB", &M::ShowInterstitial_FB)
        .operation("Show_FB_RewardedVideo", &M::Show_FB_RewardedVideo)
        .operation("Show_UnityBanner", &M::Show_UnityBanner)
        .operation("ShowUnityAd", &M::ShowUnityAd)
        .operation("ShowUnity_RewardAd", &M::ShowUnity_RewardAd)
        .operation("ShowAppLovin", &M::ShowAppLovin)
        .operation("ShowApplovinRewardedVideo", &M::ShowApplovinRewardedVideo)
        .operation("ShowChartBoost", &M::ShowChartBoost);
}

// The panel has operations but no fields, as it holds no state a scene could set.
void registerTestPanel(engine::ComponentRegistry& registry) {
    using P = AdsButtoncalling;
    registry.add<P>("AdsButtoncalling")
        .operation("HideBanner", &P::HideBanner)
        .operation("ShowBanner", &P::ShowBanner)
        .operation("ShowAdmobBanner", &P::ShowAdmobBanner)
        .operation("ShowFBBanner", &P::ShowFBBanner)
        .operation("ShowUnityBanner", &P::ShowUnityBanner)
        .operation("ShowInterstitial", &P::ShowInterstitial)
        .operation("showfbinterstitial", &P::showfbinterstitial)
        .operation("ShowUnityAd", &P::ShowUnityAd)
        .operation("ShowApplovin", &P::ShowApplovin)
        .operation("ShowChartBoost", &P::ShowChartBoost)
        .operation("ShowRewardeAd", &P::ShowRewardeAd)
        .operation("ShowFB_RewardedVideo", &P::ShowFB_RewardedVideo)
        .operation("ShowUnityRewardeAd", &P::ShowUnityRewardeAd)
        .operation("ShowApplovinRewardeAd", &P::ShowApplovinRewardeAd)
        .operation("OnAdmobToggle", &P::OnAdmobToggle)
        .operation("OnFacebookToggle", &P::OnFacebookToggle)
        .operation("OnUnityToggle", &P::OnUnityToggle)
        .operation("OnApplovinToggle", &P::OnApplovinToggle)
        .operation("OnChartboostToggle", &P::OnChartboostToggle)
        .operation("NextScene", &P::NextScene)
        .operation("PrevScene", &P::PrevScene);
}

}  // namespace

void registerAdsComponents(engine::ComponentRegistry& registry) {
    registerAdsManager(registry);
    // These listeners offer a scene nothing to set or call: a scene can only place them.
    // AdmobEvent's handlers are reached through the subscriptions it makes in code.
    registry.add<AdmobEvent>("AdmobEvent");
    registry.add<UnityAdsEventListener>("UnityAdsEventListener");
    registry.add<ApplovinCustomEvents>("ApplovinCustomEvents");
    registry.add<ChartboostEvent>("ChartboostEvent");
    registerTestPanel(registry);
}

}  // namespace game
