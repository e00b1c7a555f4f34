/*
 * Walks through the garage as a player would: browsing the four vehicles, buying one, going on to
 * the levels and coming back. Entering by a mode button always starts at vehicle 0, which the
 * tests rely on when they count presses. Browsing stores the vehicle shown, ownership sits in one
 * key per vehicle, and cash is a further preference. Timing matters as well, because the property
 * bars climb over time and a browsed vehicle appears with a delay. The tests with ads need
 * startAds before the menu is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PreferenceKeys.h"
#include "game/menu/MenuFixture.h"

namespace {

using Lines = std::vector<std::string>;
namespace keys = game::keys;

class GarageTest : public menu_test::MenuFixture {
  protected:
    // Through the title and the day mode into the garage.
    void enterGarage() {
        loadMenu();
        tap("MenuCanvas/HeaderPanel/TapToPlayButton");
        tap("MenuCanvas/ModePanel/DayButton");
    }
    // The vehicle on display (the one active child of Vehicles), or -1.
    int shownVehicle() {
        int shown = -1;
        for (int i = 0; i < 4; ++i) {
            if (active("Vehicles/Car" + std::to_string(i))) {
                EXPECT_EQ(shown, -1) << "two vehicles shown";
                shown = i;
            }
        }
        return shown;
    }
    // The fill of a property bar, from 0 for empty to 1 for full.
    float bar(const char* name) {
        return obj(std::string("MenuCanvas/GaragePanel/Bars/") + name)
            .getComponent<engine::Image>()
            ->fillAmount;
    }
    void next() { tap("MenuCanvas/GaragePanel/NextButton"); }
    void prev() { tap("MenuCanvas/GaragePanel/PrevButton"); }
    bool locked() { return active("MenuCanvas/GaragePanel/VehicleLock"); }
};

TEST_F(GarageTest, ChoosingAModeShowsVehicleZeroOwnedAndClimbsItsBars) {
    enterGarage();
    EXPECT_EQ(shownVehicle(), 0);
    EXPECT_EQ(pref(keys::vehicleno), 0);
    EXPECT_EQ(pref(keys::vehicleLockKey(0)), 1);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(active("MenuCanvas/GaragePanel/BuyButton"));
    EXPECT_TRUE(active("Vehicles"));
    // The bars climb in small steps and stop at the first value that reaches the target, so each
    // check allows up to 0.01 above it. 1.5 s is enough for all three to arrive.
    seconds(1.5f);
    EXPECT_GE(bar("Speed"), 0.35f);
    EXPECT_LT(bar("Speed"), 0.36f);
    EXPECT_GE(bar("Handling"), 0.5f);
    EXPECT_LT(bar("Handling"), 0.51f);
    EXPECT_GE(bar("Brake"), 0.4f);
    EXPECT_LT(bar("Brake"), 0.41f);
    EXPECT_GE(log.count("vehicle Properties"), 1);
    EXPECT_TRUE(log.contains("Value : 0.35"));
}

TEST_F(GarageTest, BrowsingWrapsAroundBothWaysAndStoresEveryVehicleShown) {
    enterGarage();
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        next();
        shown.push_back(shownVehicle());
        EXPECT_EQ(pref(keys::vehicleno), shown.back());
    }
    prev();
    shown.push_back(shownVehicle());
    tap("MenuCanvas/GaragePanel/BackButton");
    tap("MenuCanvas/ModePanel/NightButton");
    shown.push_back(shownVehicle());
    prev();
    shown.push_back(shownVehicle());
    // Five steps forward from 0 give 1, 2, 3, 0, 1, and one back gives 0. Choosing the night mode
    // shows 0 again, and a step back from there wraps to 3.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1, 0, 0, 3}));
}

TEST_F(GarageTest, ANotOwnedVehicleShowsItsLockBuyButtonAndPriceAndPlayDoesNothing) {
    enterGarage();
    next();
    EXPECT_TRUE(locked());
    EXPECT_TRUE(active("MenuCanvas/GaragePanel/BuyButton"));
    EXPECT_EQ(text("MenuCanvas/GaragePanel/PriceText"), "$ 1000");
    journal.clear();
    tap("MenuCanvas/GaragePanel/PlayButton");
    // The press is heard but has no other effect: no panel signal is raised and the garage stays
    // open.
    EXPECT_EQ(journal.lines, Lines{"ClickSoundEvent"});
    EXPECT_TRUE(visible("MenuCanvas/GaragePanel"));
    EXPECT_TRUE(active("Vehicles"));
}

TEST_F(GarageTest, BuyingNeedsTheWholePriceAndThenOwnsTheVehicleForGood) {
    struct Case {
        int cash;
        bool bought;
        int cashAfter;
    };
    // One short of the price, the exact price and more than the price: 999 buys nothing, 1000
    // leaves 0 and 1500 leaves 500.
    for (const Case c : {Case{999, false, 999}, Case{1000, true, 0}, Case{1500, true, 500}}) {
        SCOPED_TRACE(c.cash);
        engine->prefs().setInt(keys::cash, c.cash);
        // The case before may have bought vehicle 1, so its key is removed to make it locked
        // again.
        engine->prefs().deleteKey(keys::vehicleLockKey(1));
        enterGarage();
        next();
        journal.clear();
        tap("MenuCanvas/GaragePanel/BuyButton");
        EXPECT_EQ(pref(keys::cash), c.cashAfter);
        EXPECT_EQ(pref(keys::vehicleLockKey(1), 0) == 1, c.bought);
        EXPECT_EQ(locked(), !c.bought);
        // The score signal tells the cash displays to refresh, so it may come only when the cash
        // has changed.
        EXPECT_EQ(journal.lines,
                  c.bought ? (Lines{"ClickSoundEvent", "SetScoreEvent"}) : Lines{"ClickSoundEvent"});
        EXPECT_EQ(text("MenuCanvas/GaragePanel/CashText"), "$   :   " + std::to_string(c.cashAfter));
    }
    tap("MenuCanvas/GaragePanel/PlayButton");
    EXPECT_TRUE(visible("MenuCanvas/LevelsPanel")) << "an owned vehicle goes on to the levels";
}

TEST_F(GarageTest, ComingBackFromTheLevelsShowsTheSameVehicleAgainWithoutRestartingItsBars) {
    enterGarage();
    next();
    // Ownership is written straight to the store, past the buy button, so the controller has to be
    // told to read it again. Otherwise the play button would still treat the vehicle as locked.
    engine->prefs().setInt(keys::vehicleLockKey(1), 1);
    controllers().SetVehicleLock(1);
    seconds(1.0f);
    const float speed = bar("Speed");
    tap("MenuCanvas/GaragePanel/PlayButton");
    EXPECT_FALSE(active("Vehicles"));
    tap("MenuCanvas/LevelsPanel/BackButton");
    EXPECT_TRUE(active("Vehicles"));
    EXPECT_EQ(shownVehicle(), 1);
    // Exact equality is meant: bars that started again from zero would still be below the saved
    // value this soon after the return.
    EXPECT_EQ(bar("Speed"), speed);
}

// The vehicle shown by a browse appears 0.2 s later; leaving the garage before then must not bring the
// vehicles back behind the next panel.
TEST_F(GarageTest, LeavingTheGarageRightAfterABrowseLeavesTheVehiclesHidden) {
    for (const char* leave : {"MenuCanvas/GaragePanel/PlayButton", "MenuCanvas/GaragePanel/BackButton"}) {
        SCOPED_TRACE(leave);
        enterGarage();
        // Browse away and back to the owned vehicle 0, and on at once, within 0.2 s.
        engine->ui().tap(obj("MenuCanvas/GaragePanel/NextButton"));
        // These two taps go straight to the UI, because the fixture's own tap waits 0.25 s and
        // would let the delayed vehicle appear before the garage is left.
        engine->ui().tap(obj("MenuCanvas/GaragePanel/PrevButton"));
        frames(1);
        tap(leave);
        // Waits well past the 0.2 s delay, so that a pending appearance would have shown itself by
        // now.
        seconds(0.5f);
        EXPECT_FALSE(active("Vehicles"));
    }
}

TEST_F(GarageTest, ShowingAnotherVehicleWhileTheBarsClimbRestartsThemFromZero) {
    enterGarage();
    // After 0.05 s the first climb is still under way, which is the state the next browse has to
    // interrupt.
    seconds(0.05f);
    ASSERT_GT(bar("Speed"), 0.0f);
    next();  // vehicle 1: 0.5, 0.6, 0.5
    seconds(2.0f);
    EXPECT_GE(bar("Handling"), 0.6f);
    EXPECT_LT(bar("Handling"), 0.61f);
    prev();
    prev();  // vehicle 3: brake 0 stays empty
    seconds(2.0f);
    // A climb that was not stopped, or a bar that kept its old fill, would leave this above 0,
    // since vehicle 0 has a brake value of 0.4.
    EXPECT_EQ(bar("Brake"), 0.0f);
    EXPECT_GE(bar("Speed"), 0.9f);
}

class GarageAdsTest : public GarageTest {};

TEST_F(GarageAdsTest, ARewardedVideoPaysFiveHundredWhenAskedForAndNothingWhenNoneIsReady) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        startAds(ready);
        engine->prefs().setInt(keys::cash, 100);
        loadMenu();
        // The button is switched on by hand, so the test does not depend on when the menu itself
        // would offer it.
        obj("MenuCanvas/HeaderPanel/WatchVideoButton").setActive(true);
        tap("MenuCanvas/HeaderPanel/WatchVideoButton");
        EXPECT_EQ(pref(keys::cash), ready ? 600 : 100);
        EXPECT_EQ(text("MenuCanvas/HeaderPanel/CashText"), ready ? "$   :   600" : "$   :   100");
        EXPECT_EQ(journal.lines, ready ? Lines{"SetScoreEvent"} : Lines{});
        // The ad harness is tied to its engine, so the second round needs a new engine before
        // startAds can run again with the other answer.
        restart();
    }
}

TEST_F(GarageAdsTest, TheRewardedCashStopsAtTheLargestStorableAmount) {
    startAds(true);
    // Adding 500 would give 2147483900, which is 253 more than a 32-bit int can hold. The sum has
    // to be capped before it overflows.
    engine->prefs().setInt(keys::cash, 2147483400);
    loadMenu();
    obj("MenuCanvas/HeaderPanel/WatchVideoButton").setActive(true);
    tap("MenuCanvas/HeaderPanel/WatchVideoButton");
    EXPECT_EQ(pref(keys::cash), 2147483647);
}

TEST_F(GarageAdsTest, LeavingTheGarageForTheLevelsAsksForAnAudienceNetworkInterstitial) {
    startAds(true);
    enterGarage();
    // Ads shown on the way into the garage are dropped, so the one found below must come from the
    // play button.
    ads->clear();
    tap("MenuCanvas/GaragePanel/PlayButton");
    const auto shows = ads->shows();
    EXPECT_NE(std::find(shows.begin(), shows.end(), "Audience Network.showInterstitial"), shows.end());
}

}  // namespace
