#include <gtest/gtest.h>

#include <functional>

#include "engine/Time.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

class InterstitialPacing : public AdsFixture {
  protected:
    void startWithInterval(float seconds, double unityFill = 1.0) {
        fillAll(AdFormat::Interstitial, 1.0);
        fill(Network::UnityAds, AdFormat::Interstitial, unityFill);
        consent(1);
        start([seconds](AdsManager& m) { m.interstitialMinIntervalSeconds = seconds; });
        this->seconds(1.0f);
        forget();
    }
    // Asks for an interstitial the way the game does at a moment, closes what shows, and says whether one
    // was shown.
    bool ask(void (AdsManager::*show)()) {
        forget();
        std::invoke(show, *manager);
        frames(1);
        const bool shown = ads->screen().current().has_value();
        ads->screen().closeCurrent();
        frames(1);
        return shown;
    }
};

TEST_F(InterstitialPacing, WithoutAnIntervalEveryAskShowsAnInterstitial) {
    startWithInterval(0.0f);
    EXPECT_TRUE(ask(&AdsManager::ShowUnityAd));
    seconds(2.0f);
    EXPECT_TRUE(ask(&AdsManager::ShowAppLovin));
    seconds(2.0f);
    EXPECT_TRUE(ask(&AdsManager::ShowUnityAd));
}

TEST_F(InterstitialPacing, AnAskSoonerThanTheIntervalAfterTheLastIsSkippedOnUnscaledTime) {
    startWithInterval(30.0f);
    EXPECT_TRUE(ask(&AdsManager::ShowUnityAd));
    engine->time().timeScale = 0.0f;  // the game frozen behind a dialog: the interval still runs
    seconds(10.0f);
    EXPECT_FALSE(ask(&AdsManager::ShowAppLovin));
    EXPECT_TRUE(journal().empty()) << "a skipped ask reaches no network";
    EXPECT_FALSE(ask(&AdsManager::ShowChartBoost));
    seconds(21.0f);
    EXPECT_TRUE(ask(&AdsManager::ShowInterstitial_FB));
}

TEST_F(InterstitialPacing, AChainFallingBackToTheNextNetworkIsOneAsk) {
    startWithInterval(30.0f, 0.0);  // Unity Ads has none: its chain asks AppLovin, which shows
    EXPECT_TRUE(ask(&AdsManager::ShowUnityAd));
    EXPECT_EQ(ads->journal().texts("AppLovin").front(), "AppLovin.showInterstitial()");
}

}  // namespace
}  // namespace game::testing
