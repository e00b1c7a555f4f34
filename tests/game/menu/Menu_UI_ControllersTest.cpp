/*
 * Walks the menu the way a player does, by tapping buttons, and checks which panel is on screen,
 * which events were raised and what was stored in the preferences. The fixture loads the scene and
 * records events in a journal, which many tests clear after their preparatory taps so that just
 * the tap under test is compared. Preferences and the class-wide mode survive a reload of the menu
 * within a test, so several cases load it twice to see what is kept. The ads cases start the ads
 * before the menu is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PreferenceKeys.h"
#include "game/menu/MenuFixture.h"

namespace {

using game::eMenuPanelState;
using game::eModeState;
using Lines = std::vector<std::string>;
namespace keys = game::keys;

const char* const kPanels[] = {"HeaderPanel", "ModePanel",    "GaragePanel",
                               "LevelsPanel", "SettingPanel", "ExitPanel"};

class Menu_UI_ControllersTest : public menu_test::MenuFixture {
  protected:
    // The one main panel on screen (the zoomed-out ones are active but invisible).
    std::string shownPanel() {
        // Visible panels are joined with "+", so two at once give, for example,
        // "HeaderPanel+ModePanel" and fail a comparison with either name. No visible panel gives
        // an empty string, which fails as well.
        std::string found;
        for (const char* p : kPanels) {
            if (visible(std::string("MenuCanvas/") + p)) {
                found += found.empty() ? p : std::string("+") + p;
            }
        }
        return found;
    }
};

TEST_F(Menu_UI_ControllersTest, TheStartShowsTheHeaderFillsTheCashReadoutsAndCreatesTheLevelNumberOnce) {
    engine->loadSceneNow(kMenuScene);
    frames(1);
    // The whole journal is compared, so an extra, missing or reordered event at the start fails
    // here, not just a wrong value.
    EXPECT_EQ(journal.lines, (Lines{"CurrentPanelStateEvent 6", "SetScoreEvent"}));
    EXPECT_EQ(controllers().lastActive(), eMenuPanelState::HeaderPanel);
    EXPECT_EQ(pref(keys::levelno), 1);

    // The second load runs with 7 already stored. A start that wrote 1 unconditionally would
    // overwrite it, so this shows that the number is created when missing and otherwise left
    // alone.
    engine->prefs().setInt(keys::levelno, 7);
    loadMenu();
    EXPECT_EQ(pref(keys::levelno), 7);
}

// One tap and the state it must lead to. The two expectations are separate because settings and
// exit appear on screen without becoming the last active panel, which is what their closing
// buttons return to.
struct Step {
    const char* tap;
    const char* shown;
    eMenuPanelState lastActive;
};

TEST_F(Menu_UI_ControllersTest,
       TheNavigationGraphLeadsFromPanelToPanelAndSettingsAndExitReturnToTheLastMainPanel) {
    // The rows are one continuous walk: each tap starts from the panel the row before it left on
    // screen, so a row cannot be moved or removed on its own. The settings are closed from three
    // origins and must return to the header, the mode panel and the garage in turn, which a fixed
    // target could not satisfy.
    const Step road[] = {
        {"HeaderPanel/SettingsButton", "SettingPanel", eMenuPanelState::HeaderPanel},
        {"SettingPanel/CloseButton", "HeaderPanel", eMenuPanelState::HeaderPanel},
        {"HeaderPanel/TapToPlayButton", "ModePanel", eMenuPanelState::ModeSelectionPanel},
        {"ModePanel/SettingsButton", "SettingPanel", eMenuPanelState::ModeSelectionPanel},
        {"SettingPanel/CloseButton", "ModePanel", eMenuPanelState::ModeSelectionPanel},
        {"ModePanel/BackButton", "HeaderPanel", eMenuPanelState::HeaderPanel},
        {"HeaderPanel/ExitButton", "ExitPanel", eMenuPanelState::HeaderPanel},
        {"ExitPanel/NoButton", "HeaderPanel", eMenuPanelState::HeaderPanel},
        {"HeaderPanel/TapToPlayButton", "ModePanel", eMenuPanelState::ModeSelectionPanel},
        {"ModePanel/DayButton", "GaragePanel", eMenuPanelState::GaragePanel},
        {"GaragePanel/SettingsButton", "SettingPanel", eMenuPanelState::GaragePanel},
        {"SettingPanel/CloseButton", "GaragePanel", eMenuPanelState::GaragePanel},
        {"GaragePanel/BackButton", "ModePanel", eMenuPanelState::ModeSelectionPanel},
        {"ModePanel/NightButton", "GaragePanel", eMenuPanelState::GaragePanel},
        {"GaragePanel/PlayButton", "LevelsPanel", eMenuPanelState::LevelSelectionPanel},
        {"LevelsPanel/Level1", "LevelsPanel", eMenuPanelState::LevelSelectionPanel},
        {"LevelsPanel/BackButton", "GaragePanel", eMenuPanelState::GaragePanel},
        {"GaragePanel/PlayButton", "LevelsPanel", eMenuPanelState::LevelSelectionPanel},
    };
    loadMenu();
    for (const auto& step : road) {
        SCOPED_TRACE(step.tap);
        tap(std::string("MenuCanvas/") + step.tap);
        EXPECT_EQ(shownPanel(), step.shown);
        EXPECT_EQ(controllers().lastActive(), step.lastActive);
    }
    // Drops the events of the whole walk, so the comparison below covers the last tap alone.
    journal.clear();
    tap("MenuCanvas/LevelsPanel/PlayButton");
    EXPECT_EQ(journal.lines, (Lines{"ClickSoundEvent", "CurrentPanelStateEvent 7"}));
    EXPECT_EQ(engine->activeSceneIndex(), 2) << "the level scene follows the menu";
}

TEST_F(Menu_UI_ControllersTest, ExitYesQuitsTheApplication) {
    loadMenu();
    tap("MenuCanvas/HeaderPanel/ExitButton");
    // Opening the dialog must not quit by itself; the request may come from the YES button only.
    EXPECT_FALSE(engine->platform().quitRequested());
    tap("MenuCanvas/ExitPanel/YesButton");
    EXPECT_TRUE(engine->platform().quitRequested());
}

TEST_F(Menu_UI_ControllersTest, TheModeButtonsStoreTheDressingAndTheClassWideModeWhichOutlivesTheMenu) {
    struct Case {
        const char* button;
        int mode;
        eModeState state;
    };
    // Both modes run in one test so that the second has to replace the state left by the first.
    // Each round reloads the menu because its first tap needs the header on screen.
    for (const Case c :
         {Case{"DayButton", 1, eModeState::Beginner}, Case{"NightButton", 2, eModeState::Advanced}}) {
        SCOPED_TRACE(c.button);
        loadMenu();
        tap("MenuCanvas/HeaderPanel/TapToPlayButton");
        journal.clear();
        tap(std::string("MenuCanvas/ModePanel/") + c.button);
        EXPECT_EQ(journal.lines, (Lines{"ClickSoundEvent", "CurrentPanelStateEvent 2"}));
        EXPECT_EQ(pref(keys::mode), c.mode);
        EXPECT_EQ(game::Menu_UI_Controllers::modeSelectionState, c.state);
        // The state is read through the class and not through an instance, so the value set by the
        // tap can still be checked after the scene and its components have been rebuilt.
        loadMenu();
        EXPECT_EQ(game::Menu_UI_Controllers::modeSelectionState, c.state) << "kept across the reload";
    }
}

TEST_F(Menu_UI_ControllersTest, UnknownModeButtonValuesDoNothing) {
    loadMenu();
    tap("MenuCanvas/HeaderPanel/TapToPlayButton");
    journal.clear();
    // Calls the handler directly to pass a number that the two mode buttons do not store. The
    // click is still raised, but no panel event follows and the mode key stays absent, so the
    // click comes before the value is examined or regardless of it.
    controllers().ModePanelButtonsCall(9);
    EXPECT_EQ(journal.lines, Lines{"ClickSoundEvent"});
    EXPECT_FALSE(engine->prefs().hasKey(keys::mode));
}

TEST_F(Menu_UI_ControllersTest, LockOverlaysCoverEveryLevelNotYetUnlockedAndLevelOneIsAlwaysOpen) {
    // The stored keys count from 0 while the overlays are named from 1. Unlocking {3} therefore
    // opens level 4 and gives the locks false, true, true, false, with level 1 open although it
    // was not listed.
    struct Case {
        std::vector<int> unlocked;  // stored "LevelLock" + N = 1
        std::vector<bool> locks;    // overlay shown, levels 1 to 4
    };
    const Case cases[] = {
        {{}, {false, true, true, true}},
        {{1, 2}, {false, false, false, true}},
        {{3}, {false, true, true, false}},
    };
    for (const auto& c : cases) {
        // Preferences outlive the reload, so without this the keys 1 and 2 of the second case
        // would still be set in the third and its middle overlays would be missing.
        for (int i = 0; i < 4; ++i) {
            engine->prefs().deleteKey(keys::levelLockKey(i));
        }
        for (int n : c.unlocked) {
            engine->prefs().setInt(keys::levelLockKey(n), 1);
        }
        loadMenu();
        controllers().SetLevelSelectionLock();
        // Key 0 was deleted above and is in none of the lists, so a 1 here can only have been
        // written by the menu itself.
        EXPECT_EQ(pref(keys::levelLockKey(0)), 1);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(active("MenuCanvas/LevelsPanel/Locks/Lock" + std::to_string(i + 1)), c.locks[i]);
        }
    }
}

TEST_F(Menu_UI_ControllersTest, ALevelButtonStoresItsNumberAndALockedOneCannotBeTapped) {
    loadMenu();
    tap("MenuCanvas/HeaderPanel/TapToPlayButton");
    tap("MenuCanvas/ModePanel/DayButton");
    tap("MenuCanvas/GaragePanel/PlayButton");
    EXPECT_FALSE(canTap("MenuCanvas/LevelsPanel/Level3"));
    // Key 2 belongs to level 3. The menu is already loaded, so the overlays have to be refreshed
    // by the call below before the button can be reached.
    engine->prefs().setInt(keys::levelLockKey(2), 1);
    controllers().SetLevelSelectionLock();
    tap("MenuCanvas/LevelsPanel/Level3");
    EXPECT_EQ(pref(keys::levelno), 3);
}

// Keeps the cases that need running ads in a suite of their own; the fixture is otherwise
// unchanged.
class Menu_UI_ControllersAdsTest : public Menu_UI_ControllersTest {};

TEST_F(Menu_UI_ControllersAdsTest, LeavingTheTitleAndOpeningTheExitDialogAskForAnInterstitialEveryTime) {
    startAds(true);
    loadMenu();
    // The four taps form a loop, header to mode panel and back, then header to exit dialog and
    // back, so the second round can start where the first did. Two rounds tell a request on each
    // tap from one made just once.
    for (int round = 0; round < 2; ++round) {
        for (const char* button : {"HeaderPanel/TapToPlayButton", "ModePanel/BackButton",
                                   "HeaderPanel/ExitButton", "ExitPanel/NoButton"}) {
            SCOPED_TRACE(button);
            // Clearing before each tap ties the recorded calls to that button; otherwise the
            // request of the first tap would also count for the BACK tap after it.
            ads->clear();
            tap(std::string("MenuCanvas/") + button);
            const bool asks =
                std::string(button) != "ModePanel/BackButton" && std::string(button) != "ExitPanel/NoButton";
            EXPECT_EQ(ads->called("AppLovin"), asks);
        }
    }
}

TEST_F(Menu_UI_ControllersAdsTest, FeedbackMoreAppsAndPrivacyOpenTheirLinksAndTheModePanelStays) {
    startAds(true);
    loadMenu();
    tap("MenuCanvas/HeaderPanel/TapToPlayButton");
    tap("MenuCanvas/ModePanel/FeedbackButton");
    tap("MenuCanvas/ModePanel/MoreAppsButton");
    EXPECT_EQ(shownPanel(), "ModePanel");
    EXPECT_EQ(controllers().lastActive(), eMenuPanelState::ModeSelectionPanel);
    // The privacy button sits on the header, so the test goes back first and then clears the
    // journal to drop the events of that tap.
    tap("MenuCanvas/ModePanel/BackButton");
    journal.clear();
    tap("MenuCanvas/HeaderPanel/PrivacyButton");
    EXPECT_EQ(journal.lines, Lines{}) << "no click";
    // The list of opened links is not cleared in between, so it also proves the order of the three
    // taps and that none opened a link twice.
    EXPECT_EQ(ads->urls, (std::vector<std::string>{"https://example.com/rate", "https://example.com/more",
                                                   "https://example.com/privacy"}));
}

}  // namespace
