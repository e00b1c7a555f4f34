/*
 * Raises game signals and taps buttons in a loaded level, then checks what the HUD shows and what
 * it stores: controls, parking bar, dialogs, reward and the rate-us counter. The first fixture
 * never starts ads, so a failure leads straight to the fail dialog; the second starts them before
 * the load and also looks at which ads were asked for. Signals and preferences carry state from
 * one step to the next, so tables either reload the level for each row or rely on the order of
 * their rows. Where a win must also advance the stored level, a test adds a bookkeeping component
 * to the scene through the before and after hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PreferenceKeys.h"
#include "game/hud/HudFixture.h"
#include "game/hud/UIManager.h"

namespace {

using game::eSteerControlType;
using game::eVehicleTransmitionType;
using game::EventManager;
namespace keys = game::keys;

// What Part of the level does on a win before the HUD hears of it: advance "levelno", unlock, pay 2500.
class WinBookkeeping : public engine::Component {
  public:
    // The signal is static and outlives the scene, so each subscription made here needs its
    // counterpart in onDisable; otherwise the signal would keep a handler on a component that is
    // gone.
    void onEnable() override {
        EventManager::GameCompleteEvent.Subscribe(this, &WinBookkeeping::LevelComplete);
    }
    void onDisable() override {
        EventManager::GameCompleteEvent.Unsubscribe(this, &WinBookkeeping::LevelComplete);
    }
    void LevelComplete() {
        auto& prefs = engine().prefs();
        // The level is read before it is advanced, because the lock belongs to the level just won.
        // With levelno at 15, the level becomes 16, the lock key of 15 is set to 1, and cash of 0
        // becomes 2500.
        const int won = prefs.getInt(keys::levelno, 0);
        prefs.setInt(keys::levelno, won + 1);
        prefs.setInt(keys::levelLockKey(won), 1);
        prefs.setInt(keys::cash, prefs.getInt(keys::cash, 0) + 2500);
        engine().time().timeScale = 0.0f;
    }
};

class UIManagerTest : public hud_test::HudFixture {
  protected:
    // Completes level `won` with the given time left and checkpoint points.
    void complete(int won, int min, float sec, int points = 0) {
        // Call this after loading the level, since the HUD has to be listening when the signals
        // are raised. The countdown is written directly into its shared fields, so no game time
        // needs to pass.
        engine->prefs().setInt(keys::levelno, won);
        game::Countdown::minutes = min;
        game::Countdown::seconds = sec;
        // Zero points raise no signal, so the score text keeps the "0" that the reward test
        // expects for such rows.
        if (points) {
            EventManager::SetScoreTextEvent.Raise(points);
        }
        EventManager::GameCompleteEvent.Raise();
    }
};

struct BrakeCase {
    eSteerControlType type;
    glm::vec2 pivot, position, anchor;
};

TEST_F(UIManagerTest, TheBrakeButtonHangsFromTheCornerThatTheSteeringTypeLeavesFree) {
    loadLevel();
    // The level is loaded once and the rows build on each other. Tilt comes a second time to show
    // that the wheel's placement is undone, and the unknown value 7 expects the placement left by
    // the row before it.
    const BrakeCase cases[] = {
        {eSteerControlType::SteeringTilt, {0, 0}, {50, 7}, {0, 0}},
        {eSteerControlType::SteeringWheel, {1, 0}, {-203, 7}, {1, 0}},
        {eSteerControlType::SteeringTilt, {0, 0}, {50, 7}, {0, 0}},
        {eSteerControlType::SteeringButton, {1, 0}, {-203, 7}, {1, 0}},
        {static_cast<eSteerControlType>(7), {1, 0}, {-203, 7}, {1, 0}},  // unknown: unchanged
    };
    // This reference stays good for the whole loop only because the level is not loaded again.
    const auto& layout = *obj("Canvas/VehicleControls/BrakeButton").getComponent<engine::RectLayout>();
    for (const auto& c : cases) {
        EventManager::SwitchSteerControlEvent.Raise(c.type);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(layout.pivot, c.pivot);
        EXPECT_EQ(layout.anchoredPosition, c.position);
        EXPECT_EQ(layout.anchorMin, c.anchor);
        EXPECT_EQ(layout.anchorMax, c.anchor);
    }
}

TEST_F(UIManagerTest, TheTransmissionShowsTheGearBoxOrTheHandBrake) {
    loadLevel();
    struct Case {
        eVehicleTransmitionType type;
        bool gearBox, handBrake;
    };
    // Row order matters here: the unknown value 0 must keep what Automatic set, and the last row
    // then proves that Manual can still switch back.
    const Case cases[] = {
        {eVehicleTransmitionType::Manual, true, false},
        {eVehicleTransmitionType::Automatic, false, true},
        {static_cast<eVehicleTransmitionType>(0), false, true},  // unknown: unchanged
        {eVehicleTransmitionType::Manual, true, false},
    };
    for (const auto& c : cases) {
        EventManager::VehicleTransmitionTypeEvent.Raise(c.type);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_TRUE(shown("Canvas/VehicleControls"));
        EXPECT_EQ(shown("Canvas/VehicleControls/GearBox"), c.gearBox);
        EXPECT_EQ(shown("Canvas/VehicleControls/HandBrakeButton"), c.handBrake);
    }
}

TEST_F(UIManagerTest, ShowSignalsShowAndHideTheirObjectExactlyAsTheyAsk) {
    loadLevel();
    // The engine button sits under VehicleControls, so the parent is switched on first; then the
    // button's own state decides whether it is shown.
    obj("Canvas/VehicleControls").setActive(true);
    struct Case {
        game::Signal<bool>* signal;
        const char* path;
    };
    const Case cases[] = {
        {&EventManager::StartEngineEvent, "Canvas/VehicleControls/EngineOnButton"},
        {&EventManager::ParkingBarActiveEvent, "Canvas/ParkingBar"},
        {&EventManager::SetWrongWayParking, "Canvas/WrongWayWarning"},
        {&EventManager::GamePauseEvent, "Canvas/PauseDialoge"},
        {&EventManager::GameCrashedEvent, "Canvas/CrashedDialoge"},
        {&EventManager::RateUSEvent, "Canvas/RateUsDialoge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Two rounds show that an object can come back after being hidden, and the final false
        // leaves it hidden before the next row.
        for (bool visible : {true, false, true, false}) {
            c.signal->Raise(visible);
            EXPECT_EQ(shown(c.path), visible);
        }
    }
}

TEST_F(UIManagerTest, TheParkingBarFillsToATenthIn45AcceleratingStepsAndStopsAtThe46th) {
    loadLevel();
    EventManager::ParkingBarActiveEvent.Raise(true);
    EventManager::ParkingBarProgressEvent.Raise(0.1f);
    auto* hud = obj("HUD").getComponent<game::UIManager>();
    seconds(4.575f);  // steps at 0.1 s, 0.2 s, ... 4.5 s
    // The step grows by 0.0001 each time before it is added, so after n steps the bar holds 0.0001
    // * n * (n + 1) / 2. After 44 steps that is 0.0990, still short of 0.1; the 45th adds 0.0045
    // and gives 0.1035. The routine is still scheduled because it notices the passed target only
    // on its next step.
    EXPECT_FLOAT_EQ(barFill(), 0.1035f);
    EXPECT_TRUE(hud->isInvoking());
    frames(3);  // past 4.6 s: the 46th step finds the target passed and ends the routine
    EXPECT_FALSE(hud->isInvoking());
    EXPECT_FLOAT_EQ(barFill(), 0.1035f);
    // The 46th step still raises the step size to 46 * 0.0001, although it adds nothing to the
    // bar.
    EXPECT_FLOAT_EQ(hud->barStep(), 0.0046f);
}

TEST_F(UIManagerTest, TheParkingBarStandsStillWhileTheGameIsFrozen) {
    loadLevel();
    EventManager::ParkingBarProgressEvent.Raise(0.5f);
    // Stopping between two steps, after the one at 1.0 s, gives a bar that is already moving when
    // time is frozen.
    seconds(1.05f);
    const float fill = barFill();
    engine->time().timeScale = 0.0f;
    seconds(2.0f);
    // An exact comparison is right here, because a frozen clock must not let even one step
    // through.
    EXPECT_EQ(barFill(), fill);
}

TEST_F(UIManagerTest, ANewTargetReplacesTheFillUnderWayAndKeepsTheStepItHadReached) {
    loadLevel();
    auto* hud = obj("HUD").getComponent<game::UIManager>();
    EventManager::ParkingBarProgressEvent.Raise(0.1f);
    seconds(2.05f);  // 20 steps
    // Twenty steps of growth give 20 * 0.0001 = 0.002. The next target's first step therefore adds
    // 0.0021, where a fresh start would add 0.0001.
    EXPECT_FLOAT_EQ(hud->barStep(), 0.002f);
    EventManager::ParkingBarProgressEvent.Raise(0.2f);
    seconds(0.1f);
    EXPECT_FLOAT_EQ(hud->barStep(), 0.0021f) << "the step is shared and never reset";
    seconds(10.0f);
    EXPECT_FALSE(hud->isInvoking());
    // The bar is not clamped to its target. It ends beyond it, but by less than one step, because
    // the last addition was made while the target was not yet passed.
    EXPECT_GT(barFill(), 0.2f);
    EXPECT_LT(barFill(), 0.2f + hud->barStep());
}

TEST_F(UIManagerTest, ANegativeTargetDrainsTheBarToItsMagnitudeAndMinusZeroDrainsItBelowOneHundredth) {
    loadLevel();
    auto* hud = obj("HUD").getComponent<game::UIManager>();
    auto* fill = obj("Canvas/ParkingBar/Fill").getComponent<engine::Image>();
    // Draining needs something to drain, so the bar is set to half full by hand. The sign of the
    // target gives the direction and its magnitude the level: -0.2 means down to 0.2, and the bar
    // stops less than one step below that.
    fill->fillAmount = 0.5f;
    EventManager::ParkingBarProgressEvent.Raise(-0.2f);
    seconds(10.0f);
    EXPECT_FALSE(hud->isInvoking());
    EXPECT_LT(barFill(), 0.2f);
    EXPECT_GT(barFill(), 0.2f - hud->barStep());

    // Minus zero compares equal to zero, so only its sign bit can tell "drain" from "fill". The
    // bar must end close to empty without going below zero.
    EventManager::ParkingBarProgressEvent.Raise(-0.0f);
    seconds(10.0f);
    EXPECT_FALSE(hud->isInvoking());
    EXPECT_LT(barFill(), 0.01f);
    EXPECT_GE(barFill(), 0.0f);
}

TEST_F(UIManagerTest, EachScoringCheckpointPopsUpItsPointsAndAddsThemToTheRunningScore) {
    loadLevel();
    auto* popup = obj("Canvas/AnimatedScoreText").getComponent<engine::OneShotAnimation>();
    EventManager::SetScoreTextEvent.Raise(100);
    // Half a second gets the first popup under way, so a progress of 0 after the second signal can
    // only come from a restart.
    seconds(0.5f);
    EventManager::SetScoreTextEvent.Raise(500);
    EXPECT_EQ(text("Canvas/AnimatedScoreText"), "+ 500");
    EXPECT_TRUE(popup->playing());
    EXPECT_EQ(popup->progress(), 0.0f) << "played again from its start";
    // The popup shows only the latest points, while the score is the sum: 100 + 500.
    EXPECT_EQ(text("Canvas/ScoreText"), "600");
}

TEST_F(UIManagerTest, TheObjectiveDialogFreezesTheGameWhileShownAndItsOkButtonClosesIt) {
    loadLevelShowingObjective();
    EXPECT_TRUE(shown("Canvas/ObjectiveDialoge"));
    EXPECT_EQ(timeScale(), 0.0f) << "the level stands still behind the dialog it starts with";
    EXPECT_FALSE(canTap("Canvas/PauseButton")) << "covered by the dialog";
    // The dialog is already open at this point, so the second raise has to replace its text and
    // leave the game frozen.
    EventManager::ObjectiveDialogeEvent.Raise(true, "Find the bay");
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(text("Canvas/ObjectiveDialoge/ObjectiveText"), "Find the bay");

    tap("Canvas/ObjectiveDialoge/OkButton");
    EXPECT_FALSE(shown("Canvas/ObjectiveDialoge"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(text("Canvas/ObjectiveDialoge/ObjectiveText"), "");
    EXPECT_TRUE(canTap("Canvas/PauseButton"));
}

struct RewardCase {
    int min;
    float sec;
    int points;
    const char* reward;
    const char* time;
};

TEST_F(UIManagerTest, TheRewardIsTheTimeLeftPlusThePointsTimesFourIn32BitFloatTruncated) {
    // The reward is (minutes * 60 + seconds + points) * 4 with the fraction cut off: 1:30.5 with
    // 800 points gives 890.5 * 4 = 3562, and 9.99 s gives 39.96, hence 39. In the time text the
    // minutes get a leading zero even at 12, hence "012", while seconds get one only below 10 and
    // lose their fraction.
    const RewardCase cases[] = {
        {1, 30.5f, 800, "3562", "01 : 30"},
        {0, 9.99f, 0, "39", "00 : 09"},
        {12, 5.0f, 0, "2900", "012 : 05"},
        {1, 7.8f, 0, "271", "01 : 07"},
        {2, 45.2f, 0, "660", "02 : 45"},
        {0, 10.0f, 0, "40", "00 : 10"},
        // 2^22 + 59.99 rounds to a float multiple of 0.5 before the product: 16777456, not 16777455.
        {0, 59.99f, 4194304, "16777456", "00 : 59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        // Cash is reset for each row because the previous reward was stored. The first row
        // therefore ends at 1000 + 3562 = 4562; no bookkeeping component is in this scene, so its
        // 2500 plays no part.
        engine->prefs().setInt(keys::cash, 1000);
        loadLevel();
        complete(3, c.min, c.sec, c.points);
        EXPECT_EQ(text("Canvas/GameCompleteDialoge/RewardText"), c.reward);
        EXPECT_EQ(text("Canvas/GameCompleteDialoge/TimeText"), c.time);
        const int cash = 1000 + std::stoi(c.reward);
        EXPECT_EQ(engine->prefs().getInt(keys::cash), cash);
        EXPECT_EQ(text("Canvas/GameCompleteDialoge/CashText"), std::to_string(cash));
        EXPECT_EQ(text("Canvas/ScoreText"), std::to_string(c.points))
            << "the HUD score stays the checkpoints'";
    }
}

TEST_F(UIManagerTest, EveryThirdCompletionShowsTheRateUsPromptUntilThePlayerRates) {
    struct Step {
        const char* dialog;
        int counterAfter;
    };
    // The counter lives in the preferences and survives each reload, so the six rows form one run:
    // 1, 2, then the prompt and back to 0, twice over.
    const Step fresh[] = {{"GameCompleteDialoge", 1}, {"GameCompleteDialoge", 2}, {"RateUsDialoge", 0},
                          {"GameCompleteDialoge", 1}, {"GameCompleteDialoge", 2}, {"RateUsDialoge", 0}};
    for (const auto& step : fresh) {
        SCOPED_TRACE(step.counterAfter);
        loadLevel();
        complete(2, 1, 0.0f);
        EXPECT_TRUE(shown(std::string("Canvas/") + step.dialog));
        // Adding the two flags checks that exactly one of the dialogs is up, neither both nor
        // none.
        EXPECT_EQ(shown("Canvas/GameCompleteDialoge") + shown("Canvas/RateUsDialoge"), 1);
        EXPECT_EQ(engine->prefs().getInt(keys::rateuscount), step.counterAfter);
    }

    struct Stored {
        int count;
        const char* dialog;
        int after;
    };
    // A count of -1 switches the prompt off and is not counted up. A count of 5, already past the
    // third completion, still brings the prompt and resets to 0, so the check is not for one exact
    // value.
    const Stored stored[] = {{-1, "GameCompleteDialoge", -1}, {5, "RateUsDialoge", 0}};
    for (const auto& s : stored) {
        SCOPED_TRACE(s.count);
        engine->prefs().setInt(keys::rateuscount, s.count);
        loadLevel();
        complete(2, 1, 0.0f);
        EXPECT_TRUE(shown(std::string("Canvas/") + s.dialog));
        EXPECT_EQ(engine->prefs().getInt(keys::rateuscount), s.after);
    }
}

TEST_F(UIManagerTest, ClosingTheRateUsPromptShowsTheCompletionDialogItStoodInFor) {
    // With 2 stored, the single completion below counts as the third and brings up the prompt.
    engine->prefs().setInt(keys::rateuscount, 2);
    loadLevel();
    complete(2, 1, 0.0f);
    ASSERT_TRUE(shown("Canvas/RateUsDialoge"));
    tap("Canvas/RateUsDialoge/LaterButton");
    EXPECT_FALSE(shown("Canvas/RateUsDialoge"));
    EXPECT_TRUE(shown("Canvas/GameCompleteDialoge"));
    EXPECT_TRUE(canTap("Canvas/GameCompleteDialoge/NextLevelButton"));
}

TEST_F(UIManagerTest, OnAWinTheLevelBookkeepingRunsFirstWhereverItSitsInTheScene) {
    struct Case {
        const char* where;
        bool first;
    };
    for (const Case c : {Case{"before the HUD", true}, Case{"after the HUD", false}}) {
        SCOPED_TRACE(c.where);
        std::function<void(engine::Scene&)> bookkeeping = [](engine::Scene& s) {
            s.createObject("EndStatus").addComponent<WinBookkeeping>();
        };
        // Exactly one hook is set and the other is cleared, so the component from the previous row
        // is not added a second time.
        before = c.first ? bookkeeping : nullptr;
        after = c.first ? nullptr : bookkeeping;
        engine->prefs().setInt(keys::cash, 0);
        engine->prefs().deleteKey(keys::rateuscount);
        loadLevel();
        complete(15, 0, 10.0f);
        EXPECT_EQ(engine->prefs().getInt(keys::levelno), 16);
        // The 2540 is the 2500 of the bookkeeping plus 10 s * 4. A HUD that handled the win first
        // would show only its own 40.
        EXPECT_EQ(text("Canvas/GameCompleteDialoge/CashText"), "2540") << "includes the 2500";
        EXPECT_FALSE(shown("Canvas/GameCompleteDialoge/NextLevelButton")) << "15 was the last level";
    }
}

TEST_F(UIManagerTest, TheNextLevelButtonHidesOnlyAfterTheLastLevel) {
    // The button is decided from the stored level, which has to be advanced first: winning 14
    // leaves 15, which can still be played.
    after = [](engine::Scene& s) { s.createObject("EndStatus").addComponent<WinBookkeeping>(); };
    for (const auto& [won, next] : {std::pair{1, true}, {14, true}, {15, false}, {20, false}}) {
        SCOPED_TRACE(won);
        loadLevel();
        complete(won, 1, 0.0f);
        EXPECT_EQ(shown("Canvas/GameCompleteDialoge/NextLevelButton"), next);
    }
}

TEST_F(UIManagerTest, AFailureWithoutAnAdManagerShowsTheFailDialogWithOrWithoutARestartPoint) {
    for (bool restartPoint : {false, true}) {
        SCOPED_TRACE(restartPoint);
        loadLevel();
        // Only whether the pointer is null matters, so the HUD object can serve as a restart
        // point. It is set after the load because it belongs to the loaded scene.
        game::Constants::lastCheckpoint = restartPoint ? &obj("HUD") : nullptr;
        EventManager::GameFailEvent.Raise();
        EXPECT_TRUE(shown("Canvas/GameFailDialoge"));
        EXPECT_FALSE(shown("Canvas/CrashedDialoge"));
    }
}

TEST_F(UIManagerTest, TimeUpShowsItsDialog) {
    loadLevel();
    EventManager::GameTimeUpEvent.Raise();
    EXPECT_TRUE(shown("Canvas/TimeUpDialoge"));
}

TEST_F(UIManagerTest, AContinueHidesTheOfferAndEndsTheBackKeysPauseForTheLevel) {
    loadLevel();
    EventManager::GameCrashedEvent.Raise(true);
    tap("Canvas/CrashedDialoge/WatchVideoButton");
    EXPECT_FALSE(shown("Canvas/CrashedDialoge"));
    // The flag is set even though play goes on; here it does not mean that the level is lost.
    EXPECT_TRUE(game::Constants::GameOver);
}

TEST_F(UIManagerTest, RefusingTheOfferReplacesItWithTheFailDialog) {
    loadLevel();
    EventManager::GameCrashedEvent.Raise(true);
    tap("Canvas/CrashedDialoge/BackButton");
    EXPECT_FALSE(shown("Canvas/CrashedDialoge"));
    EXPECT_TRUE(shown("Canvas/GameFailDialoge"));
}

}  // namespace

namespace {

using game::EventManager;

class UIManagerAdsTest : public hud_test::HudFixture {
  protected:
    bool askedForInterstitial() {
        // The list is kept in a local variable so that both iterators below come from the same
        // container.
        const auto shows = ads->shows();
        return std::find(shows.begin(), shows.end(), "Unity Ads.show") != shows.end();
    }
};

TEST_F(UIManagerAdsTest, AFailureOffersTheContinueOnlyWithARestartPointAndARewardedVideoReady) {
    struct Case {
        bool restartPoint, rewardedReady, offer;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "restart point " << c.restartPoint << ", video " << c.rewardedReady);
        startAds(c.rewardedReady);
        loadLevel();
        game::Constants::lastCheckpoint = c.restartPoint ? &obj("HUD") : nullptr;
        // Shows asked for during the load are dropped, so that only those caused by the failure
        // are counted.
        ads->clear();
        EventManager::GameFailEvent.Raise();
        EXPECT_EQ(shown("Canvas/CrashedDialoge"), c.offer);
        EXPECT_EQ(shown("Canvas/GameFailDialoge"), !c.offer);
        // The offer and the interstitial exclude each other: a failure that ends in the fail
        // dialog asks for the ad, one that offers a continue does not.
        EXPECT_EQ(askedForInterstitial(), !c.offer);
        restart();
    }
}

TEST_F(UIManagerAdsTest, CompletionTimeUpAndAContinueEachAskForAnInterstitial) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*raise)();
    };
    const Case cases[] = {
        {"completion", [] { EventManager::GameCompleteEvent.Raise(); }},
        {"time up", [] { EventManager::GameTimeUpEvent.Raise(); }},
        {"continue", [] { EventManager::ResetVehicleEvent.Raise(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();  // a fresh ad manager, its interstitials loaded
        startAds(true);
        loadLevel();
        ads->clear();
        c.raise();
        EXPECT_TRUE(askedForInterstitial());
    }
}

}  // namespace
