/*
 * Taps the level HUD's buttons and the back key in a real scene, then compares the signals raised,
 * the time scale, the stored values and the scene loaded with what is expected. openDialog() puts
 * the level into a known frozen state with an empty journal, so what a test reads afterwards comes
 * from its own taps. Scene changes take effect at the end of a frame, so they are checked last, by
 * whether a marker object survived. The second suite repeats some taps with an ad manager in
 * place, which has to be started before the level is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/core/LevelOutcomeGuard.h"
#include "game/core/PreferenceKeys.h"
#include "game/hud/HudFixture.h"

namespace {

using game::EventManager;
using Lines = std::vector<std::string>;
namespace keys = game::keys;

// Negative, so it can't be mistaken for a build index, which counts from 0.
constexpr int kNoLoad = -1;

class Generic_UI_ControllersTest : public hud_test::HudFixture {
  protected:
    // The level with its objective closed, a dialog open and the game frozen, as at the end of a level.
    void openDialog(const std::string& dialog) {
        // A fresh load each time, so dialogs left open by an earlier call or table row are gone.
        loadLevelShowingObjective();
        tap("Canvas/ObjectiveDialoge/OkButton");
        if (!dialog.empty()) {
            obj("Canvas/" + dialog).setActive(true);
        }
        // Has to follow the OK tap, which sets the time scale back to 1.
        engine->time().timeScale = 0.0f;
        // Drops the signals of the OK tap, so that a test sees only its own.
        journal.clear();
        engine->activeScene().createObject("marker");  // gone once the scene is loaded again
    }
    // The build index loaded at the end of the frame, or kNoLoad when the scene stayed.
    int sceneAfterFrame() {
        frames(1);
        // The marker belongs to the old scene, so finding it means that nothing was loaded; this
        // also tells a reload of the level (index 2) from staying in it.
        return engine->find("marker") ? kNoLoad : engine->activeSceneIndex();
    }
    void pressBack() {
        // The key press is only queued here; the frame after it lets the HUD act on it.
        engine->input().pressBack();
        frames(1);
    }
};

// One tap and all it should do. An empty dialog means that the button sits directly on the canvas,
// and the signals must match in order as well as in content.
struct ButtonCase {
    const char* dialog;
    const char* button;
    Lines signals;
    float timeScale;
    int loads;
    int levelnoAfter;  // "levelno" starts at 4, as after winning level 3
};

TEST_F(Generic_UI_ControllersTest, EachInLevelButtonRaisesItsSignalsSetsTheTimeScaleAndLoadsItsScene) {
    // Only replaying a won level changes the number: it steps from 4 back to 3, the level just
    // won, while the next-level button keeps the 4 already stored. Rows that expect a time scale
    // of 0 are those whose button leaves the level frozen, or freezes it.
    const ButtonCase cases[] = {
        {"", "PauseButton", {"GamePauseEvent true", "ClickSoundEvent"}, 0.0f, kNoLoad, 4},
        {"PauseDialoge", "ResumeButton", {"GamePauseEvent false", "ClickSoundEvent"}, 1.0f, kNoLoad, 4},
        {"PauseDialoge", "RestartButton", {"ClickSoundEvent"}, 1.0f, 2, 4},
        {"PauseDialoge", "MenuButton", {"ClickSoundEvent"}, 1.0f, 1, 4},
        {"GameFailDialoge", "RestartButton", {"ClickSoundEvent"}, 1.0f, 2, 4},
        {"TimeUpDialoge", "MenuButton", {"ClickSoundEvent"}, 1.0f, 1, 4},
        {"GameCompleteDialoge", "ReplayButton", {"ClickSoundEvent"}, 1.0f, 2, 3},
        {"GameCompleteDialoge", "NextLevelButton", {"ClickSoundEvent"}, 1.0f, 2, 4},
        {"GameCompleteDialoge", "MenuButton", {"ClickSoundEvent"}, 1.0f, 1, 4},
        {"GameCompleteDialoge", "RateButton", {"ClickSoundEvent"}, 0.0f, kNoLoad, 4},
        {"RateUsDialoge", "RateNowButton", {"RateUSEvent false", "ClickSoundEvent"}, 0.0f, kNoLoad, 4},
        {"RateUsDialoge", "LaterButton", {"ClickSoundEvent", "RateUSEvent false"}, 0.0f, kNoLoad, 4},
        {"CrashedDialoge", "WatchVideoButton", {"ResetVehicleEvent"}, 1.0f, kNoLoad, 4},
        {"CrashedDialoge", "BackButton", {"ClickSoundEvent", "GameCrashedEvent false"}, 1.0f, kNoLoad, 4},
    };
    for (const auto& c : cases) {
        // "PauseDialoge" and "ResumeButton" give "Canvas/PauseDialoge/ResumeButton"; an empty
        // dialog gives "Canvas/PauseButton", with no doubled slash.
        const std::string path =
            std::string("Canvas/") + (*c.dialog ? c.dialog + std::string("/") : "") + c.button;
        SCOPED_TRACE(path);
        // Set again for each row, as the replay row lowers it.
        engine->prefs().setInt(keys::levelno, 4);
        openDialog(c.dialog);
        tap(path);
        EXPECT_EQ(journal.lines, c.signals);
        EXPECT_EQ(timeScale(), c.timeScale);
        EXPECT_EQ(engine->prefs().getInt(keys::levelno), c.levelnoAfter);
        // Comes last because it runs the frame in which a requested load happens; the checks above
        // see the state the tap itself left.
        EXPECT_EQ(sceneAfterFrame(), c.loads);
    }
}

TEST_F(Generic_UI_ControllersTest, TheObjectiveOkClicksThenClosesTheDialogAndUnfreezes) {
    loadLevelShowingObjective();
    EventManager::ObjectiveDialogeEvent.Raise(true, "Park");
    journal.clear();
    tap("Canvas/ObjectiveDialoge/OkButton");
    // The click comes first, and closing carries an empty objective text.
    EXPECT_EQ(journal.lines, (Lines{"ClickSoundEvent", "ObjectiveDialogeEvent false \"\""}));
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Generic_UI_ControllersTest,
       RatingNowStopsThePromptForGoodWhileTheDialogsOwnRateButtonLeavesTheCounter) {
    engine->prefs().setInt(keys::rateuscount, 1);
    openDialog("GameCompleteDialoge");
    // This button opens the rating from the completion dialog and must leave the count at 1; the
    // prompt's own button below turns it to -1.
    tap("Canvas/GameCompleteDialoge/RateButton");
    EXPECT_EQ(engine->prefs().getInt(keys::rateuscount), 1);
    openDialog("RateUsDialoge");
    tap("Canvas/RateUsDialoge/RateNowButton");
    EXPECT_EQ(engine->prefs().getInt(keys::rateuscount), -1);
    // The second openDialog() reloaded the scene and opened only the prompt, so the completion
    // dialog can be showing only because the tap brought it back.
    EXPECT_TRUE(shown("Canvas/GameCompleteDialoge"));
}

TEST_F(Generic_UI_ControllersTest, TheBackKeyTogglesThePauseWithAClickEachTime) {
    openDialog("");
    // openDialog() leaves the game frozen; the first press must be seen to stop a running level.
    engine->time().timeScale = 1.0f;
    pressBack();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(shown("Canvas/PauseDialoge"));
    pressBack();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("Canvas/PauseDialoge"));
    EXPECT_EQ(journal.lines,
              (Lines{"GamePauseEvent true", "ClickSoundEvent", "GamePauseEvent false", "ClickSoundEvent"}));
}

// After an outcome the level stands still whichever dialog shows: the back key still pauses over the end
// dialog, but its second press (or the continue offer's back button) no longer runs the level behind it.
TEST_F(Generic_UI_ControllersTest, AfterAnOutcomeThePauseAndTheRefusedContinueLeaveTheLevelStill) {
    struct Case {
        const char* name;
        game::Signal<>* outcome;
        const char* dialog;        // shown by the outcome
        const char* refuseButton;  // the continue offer's back button, or "" for two back presses
    };
    const Case cases[] = {
        {"win", &EventManager::GameCompleteEvent, "GameCompleteDialoge", ""},
        {"time-up", &EventManager::GameTimeUpEvent, "TimeUpDialoge", ""},
        {"fail", &EventManager::GameFailEvent, "GameFailDialoge", ""},
        {"refused continue", &EventManager::GameFailEvent, "GameFailDialoge",
         "Canvas/CrashedDialoge/BackButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openDialog("");
        // Goes through the guard rather than a plain Raise, so that the level is marked as
        // decided, which the resumes below depend on.
        game::LevelOutcomeGuard::Raise(obj("Canvas"), *c.outcome);
        engine->time().timeScale = 0.0f;  // as the outcome bookkeeping freezes it
        if (*c.refuseButton) {
            // Swaps the fail dialog for the continue offer by hand, so the final check also shows
            // that refusing the offer brings the fail dialog back.
            obj("Canvas/GameFailDialoge").setActive(false);
            obj("Canvas/CrashedDialoge").setActive(true);  // the offer, with a video ready
            tap(c.refuseButton);
        } else {
            pressBack();
            EXPECT_TRUE(shown("Canvas/PauseDialoge"));
            EXPECT_FALSE(canTap(std::string("Canvas/") + c.dialog + "/MenuButton"))
                << "the pause lies over it";
            pressBack();
            EXPECT_FALSE(shown("Canvas/PauseDialoge"));
        }
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_TRUE(shown(std::string("Canvas/") + c.dialog));
    }
}

// The level starts frozen behind its objective dialog; pausing and resuming over it keeps it frozen until
// the dialog's OK.
TEST_F(Generic_UI_ControllersTest, ResumingWhileTheObjectiveDialogShowsKeepsTheLevelStill) {
    loadLevelShowingObjective();
    ASSERT_EQ(timeScale(), 0.0f);
    pressBack();
    EXPECT_TRUE(shown("Canvas/PauseDialoge"));
    pressBack();
    EXPECT_FALSE(shown("Canvas/PauseDialoge"));
    EXPECT_EQ(timeScale(), 0.0f);
    // Time passes with the level frozen: the dialog must wait for its button and not close by
    // itself.
    seconds(5.0f);
    EXPECT_TRUE(shown("Canvas/ObjectiveDialoge"));

    tap("Canvas/ObjectiveDialoge/OkButton");
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(Generic_UI_ControllersTest, AfterAContinueTheBackKeyDoesNothingForTheRestOfTheLevel) {
    openDialog("CrashedDialoge");
    tap("Canvas/CrashedDialoge/WatchVideoButton");
    journal.clear();
    // An odd number of presses, so that a working toggle would end paused and could not cancel
    // itself out.
    for (int i = 0; i < 3; ++i) {
        pressBack();
    }
    EXPECT_EQ(journal.lines, Lines{});
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("Canvas/PauseDialoge"));

    tap("Canvas/PauseButton");  // the pause button still works
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(Generic_UI_ControllersTest, APauseRaisedByTheLevelDoesNotChangeWhatTheBackKeyToggles) {
    openDialog("");
    engine->time().timeScale = 1.0f;
    pressBack();                                // paused through the controller
    EventManager::GamePauseEvent.Raise(false);  // the vehicle reset's resume, from elsewhere
    pressBack();                                // toggles from "paused": resumes
    // The raised resume did not reach the controller's own toggle; had it done so, this press
    // would have paused again and left the time scale at 0.
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(journal.lines.back(), "ClickSoundEvent");
    // The line before the last click tells the two outcomes apart: a press that paused would have
    // left "GamePauseEvent true" here.
    EXPECT_EQ(journal.lines[journal.lines.size() - 2], "GamePauseEvent false");
}

TEST_F(Generic_UI_ControllersTest, TheSlidingPanelToggleOpensFirstThenAlternates) {
    openDialog("");
    auto* animator = obj("Canvas/SlidingPanel").getComponent<engine::Animator>();
    // Measured before the first press, as the slide is checked as a distance from the closed
    // place.
    const float closedX = engine->ui().screenRect(obj("Canvas/SlidingPanel")).min.x;
    struct Press {
        bool open, close;
    };
    // Exactly one flag is set after each press. Three presses end on open, which is the state
    // measured below.
    for (const Press p : {Press{true, false}, Press{false, true}, Press{true, false}}) {
        tap("Canvas/SlideToggle");
        EXPECT_EQ(animator->getBool("open"), p.open);
        EXPECT_EQ(animator->getBool("close"), p.close);
    }
    // openDialog() froze the game, so the slide has to finish in real time: 300 units to the right
    // within half a second.
    seconds(0.5f);
    EXPECT_NEAR(engine->ui().screenRect(obj("Canvas/SlidingPanel")).min.x, closedX + 300.0f, 1e-3f);
}

}  // namespace

namespace {

// Shares the helpers but not the tests: cases written with TEST_F belong to the suite they name
// and do not run again here.
class Generic_UI_ControllersAdsTest : public Generic_UI_ControllersTest {};

TEST_F(Generic_UI_ControllersAdsTest, TheLevelStartHidesTheBannerTheStartUpSceneShowed) {
    startAds(true);
    // Without a banner showing first, the empty list after the load would prove nothing.
    ASSERT_FALSE(ads->screen().visibleBanners().empty());
    loadLevel();
    EXPECT_TRUE(ads->screen().visibleBanners().empty());
}

TEST_F(Generic_UI_ControllersAdsTest, ButtonsAskTheAdManagerForTheirAdsAndLinks) {
    struct Case {
        const char* dialog;
        const char* button;
        const char* network;  // a call went to it
        const char* url;      // or this link opened
    };
    const Case cases[] = {
        {"", "PauseButton", "Chartboost", ""},
        {"PauseDialoge", "MenuButton", "AppLovin", ""},
        {"CrashedDialoge", "WatchVideoButton", "Audience Network", ""},
        {"GameCompleteDialoge", "RateButton", "", "https://example.com/rate"},
        {"RateUsDialoge", "RateNowButton", "", "https://example.com/rate"},
    };
    // Once is enough, as the manager stays across the level loads that openDialog() makes.
    startAds(true);
    for (const auto& c : cases) {
        const std::string path =
            std::string("Canvas/") + (*c.dialog ? c.dialog + std::string("/") : "") + c.button;
        SCOPED_TRACE(path);
        openDialog(c.dialog);
        // Must follow openDialog(), so that ad calls made while the level loads are not credited
        // to the button.
        ads->clear();
        tap(path);
        if (*c.network) {
            EXPECT_TRUE(ads->called(c.network));
        } else {
            // Compares the whole list: the link is opened exactly once and no other with it.
            EXPECT_EQ(ads->urls, std::vector<std::string>{c.url});
        }
        frames(1);  // a scene load asked for happens now
    }
}

TEST_F(Generic_UI_ControllersAdsTest, WatchingTheVideoContinuesAtOnceEvenWhenNoVideoShows) {
    startAds(false);
    openDialog("CrashedDialoge");
    tap("Canvas/CrashedDialoge/WatchVideoButton");
    // The continue does not wait for a video to finish or even to exist: the reset is raised
    // within the tap, though no rewarded video fills.
    EXPECT_EQ(journal.lines, Lines{"ResetVehicleEvent"});
    EXPECT_EQ(timeScale(), 1.0f);
    // Other kinds of ad may be on screen; only a rewarded one would be wrong here.
    for (const auto& card : ads->screen().cards()) {
        EXPECT_NE(card.format, "rewarded") << card.network;
    }
}

}  // namespace
