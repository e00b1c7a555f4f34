/*
 * Two helpers carry most of the work: forward calls a manager method and invert flips one of its
 * boolean switches. Both read AdsManager::instance at the moment of the call and do nothing while
 * it is null. The Unity banner is started differently, because its routine needs a component to
 * run on. Scene stepping goes straight to the engine by build index and needs no manager.
 */
#include "game/ads/AdsButtoncalling.h"

#include <functional>

#include "engine/Engine.h"
#include "game/ads/AdsManager.h"

namespace game {
namespace {

// Looks the manager up on each call instead of keeping a pointer, because the manager clears
// instance when it is destroyed.
template <class Op>
void forward(Op op) {
    if (AdsManager::instance) {
        std::invoke(op, AdsManager::instance);
    }
}

// Takes a pointer to a data member so that one body serves the five switches. Only the flag
// changes; sendConsent and InitAllAds see the new value the next time they run.
void invert(bool AdsManager::*flag) {
    if (AdsManager::instance) {
        AdsManager::instance->*flag = !(AdsManager::instance->*flag);
    }
}

}  // namespace

void AdsButtoncalling::HideBanner() {
    forward(&AdsManager::HideBanner);
}
void AdsButtoncalling::ShowBanner() {
    forward(&AdsManager::ShowBanner);
}
void AdsButtoncalling::ShowAdmobBanner() {
    forward(&AdsManager::ShowAdmob_Banner);
}
void AdsButtoncalling::ShowFBBanner() {
    forward(&AdsManager::LoadBanner_FB);
}

void AdsButtoncalling::ShowUnityBanner() {
    if (AdsManager::instance) {
        startRoutine(AdsManager::instance->Show_Unity_BannerWhenReady());
    }
}

void AdsButtoncalling::ShowInterstitial() {
    forward(&AdsManager::ShowInterstitial_Admob);
}
void AdsButtoncalling::showfbinterstitial() {
    forward(&AdsManager::ShowInterstitial_FB);
}
void AdsButtoncalling::ShowUnityAd() {
    forward(&AdsManager::ShowUnityAd);
}
void AdsButtoncalling::ShowApplovin() {
    forward(&AdsManager::ShowAppLovin);
}
void AdsButtoncalling::ShowChartBoost() {
    forward(&AdsManager::ShowChartBoost);
}
void AdsButtoncalling::ShowRewardeAd() {
    forward(&AdsManager::ShowAdmob_RewardAd);
}
void AdsButtoncalling::ShowFB_RewardedVideo() {
    forward(&AdsManager::Show_FB_RewardedVideo);
}
void AdsButtoncalling::ShowUnityRewardeAd() {
    forward(&AdsManager::ShowUnity_RewardAd);
}
void AdsButtoncalling::ShowApplovinRewardeAd() {
    forward(&AdsManager::ShowApplovinRewardedVideo);
}

void AdsButtoncalling::OnAdmobToggle() {
    invert(&AdsManager::Enable_AdmobAdNetwork);
}
void AdsButtoncalling::OnFacebookToggle() {
    invert(&AdsManager::Enable_FaceBookAdNetwork);
}
void AdsButtoncalling::OnUnityToggle() {
    invert(&AdsManager::Enable_UnityAdNetwork);
}
void AdsButtoncalling::OnApplovinToggle() {
    invert(&AdsManager::Enable_ApplovinAdNetwork);
}
void AdsButtoncalling::OnChartboostToggle() {
    invert(&AdsManager::Enable_ChartboostAdNetwork);
}

void AdsButtoncalling::NextScene() {
    loadRelative(+1);
}
void AdsButtoncalling::PrevScene() {
    loadRelative(-1);
}

void AdsButtoncalling::loadRelative(int step) {
    const int index = engine().activeSceneIndex() + step;
    // With three scenes in the list, stepping back from index 0 gives -1 and forward from 2 gives
    // 3; both are refused, so there is no wrap-around.
    if (index >= 0 && index < engine().buildListSize()) {
        engine().loadScene(index);
    }
}

}  // namespace game
