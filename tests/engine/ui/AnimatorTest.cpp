/*
 * Drives UI animations frame by frame and looks at what reaches the screen. Setting a boolean
 * parameter named like a state sends the panel's animator towards that state's scale and offset,
 * and the tests read the result through the UI system's rectangles and visibility. The last two
 * tests cover the one-shot animation, which runs once from 0 to 1 and then calls its binding. Both
 * kinds keep running while the game's time scale is zero.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace ui_test;
using testing_support::EngineFixture;

// A panel whose animator has the menu's zoom states and the sliding states, zoomin listed after zoomout.
class AnimatorTest : public EngineFixture {
  protected:
    // Loads a scene with a 400 by 200 panel in the middle of the canvas. With an empty entry state
    // the panel rests at full size in its place. The panel and animator pointers are set here, so
    // each test calls this before using them.
    void build(const std::string& entryState = "") {
        load([&](engine::Scene& s) {
            panel = &rect(canvas(s, "Canvas"), "Panel",
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
            animator = &panel->addComponent<engine::Animator>();
            // Each state has a name, the scale and offset to reach, and the seconds to get there.
            // The order matters, because a later entry wins over an earlier one when both
            // parameters are true.
            animator->states = {{"zoomout", {0, 0, 1}, {0, 0}, 0.2f},
                                {"zoomin", {1, 1, 1}, {0, 0}, 0.2f},
                                {"close", {1, 1, 1}, {-1000, 0}, 0.5f},
                                {"open", {1, 1, 1}, {0, 0}, 0.5f}};
            animator->entryState = entryState;
        });
    }
    engine::ScreenRect rectNow() { return engine->ui().screenRect(*panel); }

    engine::SceneObject* panel = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ZoomOutTakesThePanelOffTheScreenAndZoomInBringsItBack) {
    build();
    animator->setBool("zoomout", true);
    frames(6);  // 0.1 s: half way
    EXPECT_NEAR(animator->scale().x, 0.5f, 0.02f);
    EXPECT_TRUE(engine->ui().isVisible(*panel));
    // Thirteen frames in all are about 0.217 s, just past the 0.2 s the state takes.
    frames(7);
    EXPECT_FALSE(engine->ui().isVisible(*panel));
    EXPECT_TRUE(panel->activeSelf()) << "the animation hides it, not deactivation";

    animator->setBool("zoomout", false);  // the pulse ends: the panel stays where it went
    frames(30);
    EXPECT_FALSE(engine->ui().isVisible(*panel));

    animator->setBool("zoomin", true);
    frames(13);
    // The parameter is dropped again before the check: the panel must stay open without it.
    animator->setBool("zoomin", false);
    frames(1);
    EXPECT_TRUE(engine->ui().isVisible(*panel));
    EXPECT_NEAR(rectNow().size().x, 400.0f, 1e-3f);
}

TEST_F(AnimatorTest, WhenSeveralParametersAreTrueTheLastListedStateWins) {
    build();
    animator->setBool("zoomout", true);
    animator->setBool("zoomin", true);
    frames(20);
    EXPECT_EQ(animator->currentState(), "zoomin");
    EXPECT_TRUE(engine->ui().isVisible(*panel));
}

TEST_F(AnimatorTest, CloseSlidesThePanelAwayAndOpenSlidesItBackFromWhereverItIs) {
    build("close");
    // The centred panel's left edge is at (1280 - 400) / 2 = 440, and the close state moves it
    // 1000 to the left.
    EXPECT_NEAR(rectNow().min.x, 440.0f - 1000.0f, 1e-3f) << "rests in its entry state";
    animator->setBool("open", true);
    frames(15);  // 0.25 s of 0.5
    EXPECT_NEAR(rectNow().min.x, 440.0f - 500.0f, 1.0f);
    animator->setBool("open", false);
    animator->setBool("close", true);  // reverses from the middle
    // Half a second is the close state's full time, even though only half the way is left.
    frames(30);
    EXPECT_NEAR(rectNow().min.x, 440.0f - 1000.0f, 1e-3f);
}

TEST_F(AnimatorTest, ReactivatingThePanelStartsOverFromTheEntryStateWithParametersCleared) {
    build();
    animator->setBool("zoomout", true);
    frames(20);
    EXPECT_FALSE(engine->ui().isVisible(*panel));
    panel->setActive(false);
    panel->setActive(true);
    // Asked before any frame has run, so the parameters are cleared by the reactivation itself and
    // not by a later update.
    EXPECT_FALSE(animator->getBool("zoomout"));
    frames(1);
    EXPECT_TRUE(engine->ui().isVisible(*panel));
    EXPECT_NEAR(rectNow().size().x, 400.0f, 1e-3f);
}

TEST_F(AnimatorTest, TweensRunWhileTheGameIsFrozen) {
    build();
    engine->time().timeScale = 0.0f;
    animator->setBool("zoomout", true);
    frames(13);
    EXPECT_FALSE(engine->ui().isVisible(*panel));
}

TEST_F(AnimatorTest, AOneShotAnimationRestartsFromItsStart) {
    engine::OneShotAnimation* popup = nullptr;
    load([&](engine::Scene& s) {
        popup = &rect(canvas(s, "Canvas"), "Popup").addComponent<engine::OneShotAnimation>();
        popup->seconds = 1.0f;
    });
    frames(1);
    // Without playOnEnable it waits for restart.
    EXPECT_FALSE(popup->playing());
    popup->restart();
    seconds(0.5f);
    EXPECT_NEAR(popup->progress(), 0.5f, 0.02f);
    popup->restart();
    // Restarting in the middle puts the progress back at once, without waiting for a frame.
    EXPECT_EQ(popup->progress(), 0.0f);
    seconds(1.1f);
    EXPECT_FALSE(popup->playing());
    // 1.1 s have passed for a length of 1 s, and the progress stops at exactly 1.
    EXPECT_EQ(popup->progress(), 1.0f);
}

TEST_F(AnimatorTest, AOneShotAnimationPlayingOnEnableCallsItsBindingOnceWhenItEnds) {
    int finished = 0;
    // Declared outside the load callback because the binding below keeps a pointer to its info,
    // which must still be valid when the animation ends.
    CallOperation done{[&finished] { ++finished; }};
    engine::SceneObject* splash = nullptr;
    load([&](engine::Scene& s) {
        splash = &rect(canvas(s, "Canvas"), "Splash");
        auto& fade = splash->addComponent<engine::OneShotAnimation>();
        fade.seconds = 0.5f;
        fade.playOnEnable = true;
        fade.onFinished = {&fade, &done.info, {}, false};
    });
    engine->time().timeScale = 0.0f;  // unscaled: a frozen game does not hold it
    seconds(0.4f);
    EXPECT_EQ(finished, 0);
    seconds(0.2f);
    EXPECT_EQ(finished, 1);
    // Well past the end, to show that the binding is not called a second time.
    seconds(1.0f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
