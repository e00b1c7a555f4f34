/*
 * Raises panel states directly on the menu's event, bypassing the buttons, and checks how the
 * manager turns them into animation and visibility. The manager leaves the panel of its remembered
 * previous state, enters the requested one and remembers the new state, with short pulses of two
 * animator bools driving the zoom. Tests therefore look once right after a raise and again after
 * letting time pass. Further cases cover the splash, the cash readouts, the back key and the
 * watch-video buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PreferenceKeys.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/Menu_UI_Manager.h"

namespace {

using game::eMenuPanelState;
using game::Menu_EventManager;
using Lines = std::vector<std::string>;
namespace keys = game::keys;

class Menu_UI_ManagerTest : public menu_test::MenuFixture {
  protected:
    // Looks the component up again on each call, so the result stays right after a reload has
    // replaced the scene. The menu must be loaded first, since the result is dereferenced
    // unchecked.
    game::Menu_UI_Manager& manager() {
        return *obj("Managers/MenuManager").getComponent<game::Menu_UI_Manager>();
    }
    void raise(eMenuPanelState s) { Menu_EventManager::CurrentPanelStateEvent.Raise(s); }
    bool zoomin(const std::string& panel) { return animator("MenuCanvas/" + panel).getBool("zoomin"); }
    bool zoomout(const std::string& panel) { return animator("MenuCanvas/" + panel).getBool("zoomout"); }
};

// A state to raise and what it should enter. A panel may be activated without a zoom pulse, as the
// loading panel is, so the pulse is a separate expectation.
struct EnterCase {
    eMenuPanelState state;
    const char* panel;  // "" for none
    bool pulse;
};

TEST_F(Menu_UI_ManagerTest, EachRaiseLeavesThePanelShownLastAndEntersTheRequestedOne) {
    // The last three rows have no panel to enter, and 42 is not a named state at all; the header
    // must still be left and the state still remembered.
    const EnterCase cases[] = {
        {eMenuPanelState::ModeSelectionPanel, "ModePanel", true},
        {eMenuPanelState::GaragePanel, "GaragePanel", true},
        {eMenuPanelState::SettingPanel, "SettingPanel", true},
        {eMenuPanelState::LevelSelectionPanel, "LevelsPanel", true},
        {eMenuPanelState::ExitPanel, "ExitPanel", true},
        {eMenuPanelState::LoadingPanel, "LoadingPanel", false},
        {eMenuPanelState::TapPlayPanel, "", false},
        {eMenuPanelState::InfoPanel, "", false},
        {static_cast<eMenuPanelState>(42), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // A fresh menu for each case puts the previous state back to the header. The assertion
        // stops the test if that fails, because all the checks below assume the header is the
        // panel being left.
        loadMenu();
        ASSERT_EQ(manager().prevState, eMenuPanelState::HeaderPanel);
        raise(c.state);
        EXPECT_TRUE(zoomout("HeaderPanel")) << "the header is left";
        EXPECT_TRUE(active("MenuCanvas/HeaderPanel")) << "never deactivated";
        if (*c.panel) {
            const std::string panel = std::string("MenuCanvas/") + c.panel;
            EXPECT_TRUE(active(panel));
            if (c.pulse) {
                EXPECT_TRUE(zoomin(c.panel));
            }
        }
        EXPECT_EQ(manager().prevState, c.state);
        // A pulse lasts 0.2 s, so after 0.25 s the bools must be off again. The header is now off
        // the screen although it was not deactivated, which is why active and visible are checked
        // separately.
        seconds(0.25f);
        EXPECT_FALSE(zoomout("HeaderPanel"));
        EXPECT_FALSE(visible("MenuCanvas/HeaderPanel")) << "zoomed off the screen";
        if (c.pulse) {
            EXPECT_FALSE(zoomin(c.panel));
            EXPECT_TRUE(visible(std::string("MenuCanvas/") + c.panel));
        }
    }
}

TEST_F(Menu_UI_ManagerTest, RaisingTheShownStatePulsesBothBoolsOfItsAnimatorAndLeavesItShown) {
    loadMenu();
    // The header is both the panel left and the panel entered, so both bools go up on the same
    // animator. The zoom in has to win in the end, or the menu would be left empty.
    raise(eMenuPanelState::HeaderPanel);
    EXPECT_TRUE(zoomout("HeaderPanel"));
    EXPECT_TRUE(zoomin("HeaderPanel"));
    seconds(0.25f);
    EXPECT_FALSE(zoomout("HeaderPanel"));
    EXPECT_FALSE(zoomin("HeaderPanel"));
    EXPECT_TRUE(visible("MenuCanvas/HeaderPanel"));
}

TEST_F(Menu_UI_ManagerTest, AStateWithoutAPanelIsRememberedSoTheNextRaiseLeavesNothing) {
    loadMenu();
    raise(eMenuPanelState::TapPlayPanel);
    // Lets the header's zoom-out pulse from the first raise run out; otherwise the check below
    // would see that pulse and not the effect of the second raise.
    seconds(0.25f);
    raise(eMenuPanelState::ModeSelectionPanel);
    EXPECT_FALSE(zoomout("HeaderPanel"));
    EXPECT_FALSE(zoomout("ModePanel"));
}

TEST_F(Menu_UI_ManagerTest, EachPulseEndsTwoTenthsOfASecondAfterItsOwnRaise) {
    loadMenu();
    // Counting from this raise, its pulse ends at 0.2 s and that of the second raise, made at 0.1
    // s, ends at 0.3 s. At 0.22 s the mode panel's zoom in is over while its zoom out, started by
    // the second raise, is still on. At 0.32 s everything is off. One timer shared by both raises
    // would fail one of these checks.
    raise(eMenuPanelState::ModeSelectionPanel);
    seconds(0.1f);
    raise(eMenuPanelState::GaragePanel);
    EXPECT_TRUE(zoomout("ModePanel"));
    seconds(0.12f);  // 0.22 s after the first raise
    EXPECT_FALSE(zoomin("ModePanel"));
    EXPECT_TRUE(zoomin("GaragePanel"));
    EXPECT_TRUE(zoomout("ModePanel"));
    seconds(0.1f);
    EXPECT_FALSE(zoomin("GaragePanel"));
    EXPECT_FALSE(zoomout("ModePanel"));
}

TEST_F(Menu_UI_ManagerTest, TheSplashCoversTheMenuUntilItsAnimationEnds) {
    engine->loadSceneNow(kMenuScene);
    // A single frame starts the scene but leaves the splash animation running, so the button below
    // it exists and yet cannot be tapped.
    frames(1);
    EXPECT_TRUE(active("MenuCanvas/Splash"));
    EXPECT_FALSE(canTap("MenuCanvas/HeaderPanel/TapToPlayButton"));
    seconds(1.0f);
    EXPECT_FALSE(active("MenuCanvas/Splash"));
    EXPECT_TRUE(canTap("MenuCanvas/HeaderPanel/TapToPlayButton"));
}

TEST_F(Menu_UI_ManagerTest, CashReadoutsShowTheStoredCashAndZeroWhenNoneWasEverStored) {
    loadMenu();
    EXPECT_EQ(text("MenuCanvas/HeaderPanel/CashText"), "$   :   0");
    EXPECT_EQ(text("MenuCanvas/GaragePanel/CashText"), "$   :   0");
    engine->prefs().setInt(keys::cash, 1200);
    // Storing the cash is followed by a raise because the event is what brings the readouts up to
    // date; one raise must reach both panels.
    Menu_EventManager::SetScoreEvent.Raise();
    EXPECT_EQ(text("MenuCanvas/HeaderPanel/CashText"), "$   :   1200");
    EXPECT_EQ(text("MenuCanvas/GaragePanel/CashText"), "$   :   1200");
}

TEST_F(Menu_UI_ManagerTest, TheBackKeyOpensAndClosesTheExitDialogDirectly) {
    loadMenu();
    for (bool open : {true, false, true}) {
        engine->input().pressBack();
        frames(1);
        EXPECT_EQ(active("MenuCanvas/ExitPanel"), open);
    }
    // The key toggles the dialog without raising a panel state, so the previous state is still the
    // header after three presses and the journal holds neither a panel event nor a click.
    EXPECT_EQ(manager().prevState, eMenuPanelState::HeaderPanel);
    EXPECT_EQ(journal.lines, Lines{});
    EXPECT_TRUE(canTap("MenuCanvas/ExitPanel/NoButton"));
}

// However the exit dialog was opened, its NO closes it, and the back key closes what shows and opens what
// does not; once closed, the panel below is on screen again.
TEST_F(Menu_UI_ManagerTest, TheExitDialogsNoAndTheBackKeyActOnWhatIsOnScreen) {
    struct Step {
        const char* action;  // "back", "EXIT" (the header's button) or "NO"
        bool exitShown;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The rows mix the two ways of opening, through the header button and through the back key. A
    // panel can be active and yet zoomed off the screen, so the active flag alone cannot tell the
    // key whether to open or to close.
    const Case cases[] = {
        {"NoAfterBack", {{"back", true}, {"NO", false}}},
        {"BackAfterExitAndNo", {{"EXIT", true}, {"NO", false}, {"back", true}, {"NO", false}}},
        {"BackAfterExit", {{"EXIT", true}, {"back", false}, {"back", true}, {"back", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadMenu();
        seconds(2.0f);  // the splash cover is gone
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.action);
            if (std::string(step.action) == "back") {
                engine->input().pressBack();
            } else if (std::string(step.action) == "EXIT") {
                tap("MenuCanvas/HeaderPanel/ExitButton");
            } else {
                tap("MenuCanvas/ExitPanel/NoButton");
            }
            // Half a second lets the pulses and the zoom finish, so visibility is read at rest and
            // the next step starts from a settled screen.
            seconds(0.5f);
            EXPECT_EQ(visible("MenuCanvas/ExitPanel"), step.exitShown);
            // The header's button doubles as a probe for the panel below: it must be reachable
            // exactly when the dialog is not shown.
            EXPECT_EQ(canTap("MenuCanvas/HeaderPanel/ExitButton"), !step.exitShown);
        }
    }
}

class Menu_UI_ManagerAdsTest : public Menu_UI_ManagerTest {};

TEST_F(Menu_UI_ManagerAdsTest, TheBackKeyAsksForTheExitInterstitialOnlyAtItsFirstOpening) {
    startAds(true);
    loadMenu();
    std::vector<bool> asked;
    // Presses one and three open the dialog, two and four close it. Only the first asks for an ad,
    // so the third shows that reopening does not ask again, unlike the header's exit button.
    for (int press = 0; press < 4; ++press) {
        ads->clear();
        engine->input().pressBack();
        frames(1);
        asked.push_back(ads->called("AppLovin"));
    }
    EXPECT_EQ(asked, (std::vector<bool>{true, false, false, false}));
}

TEST_F(Menu_UI_ManagerAdsTest, TheWatchVideoButtonsShowOnlyWhenARewardedVideoIsReadyAtStart) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        // Readiness is set before the menu loads, because the buttons are decided at its start.
        // The restart at the end of the round lets the ads be started again with the other value.
        startAds(ready);
        loadMenu();
        EXPECT_EQ(active("MenuCanvas/HeaderPanel/WatchVideoButton"), ready);
        EXPECT_EQ(active("MenuCanvas/GaragePanel/WatchVideoButton"), ready);
        restart();
    }
}

}  // namespace
