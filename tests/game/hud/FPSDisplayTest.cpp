/*
 * Checks the on-screen frame time and rate against frames of known length, running and frozen.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/hud/HudFixture.h"

namespace {

class FPSDisplayTest : public hud_test::HudFixture {};

TEST_F(FPSDisplayTest, TheReadoutStartsFromZeroAndSettlesOnTheFrameRate) {
    loadLevelShowingObjective();  // one frame at 60 fps
    // One 16.7 ms frame moves the readout a tenth of the way from zero: 1.67 ms, or 600 fps.
    EXPECT_EQ(text("Canvas/FpsText"), "1.7 ms (600 fps)");
    frames(120);
    EXPECT_EQ(text("Canvas/FpsText"), "16.7 ms (60 fps)");
}

TEST_F(FPSDisplayTest, AFrozenGameStillReadsItsRealFrameRate) {
    loadLevel();
    frames(120);
    engine->time().timeScale = 0.0f;
    frames(200);
    EXPECT_EQ(text("Canvas/FpsText"), "16.7 ms (60 fps)");
    frames(120, 1.0f / 30.0f);
    EXPECT_EQ(text("Canvas/FpsText"), "33.3 ms (30 fps)");
}

}  // namespace
