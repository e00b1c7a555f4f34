/*
 * Simulated frame times are fed to a ViewScale to check how its density falls, holds, recovers and
 * stays pinned. No real time passes, so a minute of frames costs only a loop.
 */
#include "web/src/ViewScale.h"

#include <gtest/gtest.h>

namespace {

using web::ViewScale;

void run(ViewScale& scale, double frameSeconds, double forSeconds) {
    for (double t = 0.0; t < forSeconds; t += frameSeconds) {
        scale.addFrame(frameSeconds);
    }
}

TEST(ViewScale, SlowFramesLowerTheDensityToItsFloorAndFastOnesRaiseItBackToItsCeiling) {
    ViewScale scale;
    EXPECT_DOUBLE_EQ(scale.density(), ViewScale::kCeiling);
    run(scale, 0.1, 2.0);
    const double lowered = scale.density();
    EXPECT_LT(lowered, ViewScale::kCeiling);
    EXPECT_GT(lowered, ViewScale::kFloor) << "a step at a time, with time to settle between steps";
    run(scale, 0.1, 30.0);
    EXPECT_DOUBLE_EQ(scale.density(), ViewScale::kFloor);
    // Starting from the floor, this shows that 25 ms frames are not fast enough to raise the
    // density.
    run(scale, 0.025, 30.0);
    EXPECT_DOUBLE_EQ(scale.density(), ViewScale::kFloor) << "between slow and fast it holds";
    run(scale, 1.0 / 60.0, 60.0);
    EXPECT_DOUBLE_EQ(scale.density(), ViewScale::kCeiling);
}

TEST(ViewScale, APauseIsNoSlowFrameAndAPinnedDensityStays) {
    ViewScale scale;
    // Counted as slow frames, these would add up to a minute, ample time for the density to drop.
    for (int i = 0; i < 20; ++i) {
        scale.addFrame(3.0);  // a hidden page's animation frames stop
    }
    EXPECT_DOUBLE_EQ(scale.density(), ViewScale::kCeiling);
    scale.pin(1.0);
    // These frames are slower than the 0.1 s ones that lowered an unpinned density, so the pin is
    // what holds it.
    run(scale, 0.2, 30.0);
    EXPECT_DOUBLE_EQ(scale.density(), 1.0);
}

TEST(ViewScale, TheShareOfTheScreenNeverExceedsItsWholeDensity) {
    ViewScale scale;
    EXPECT_FLOAT_EQ(scale.share(1.0), 1.0f) << "a screen of one device pixel per CSS pixel is drawn whole";
    EXPECT_FLOAT_EQ(scale.share(2.5), static_cast<float>(ViewScale::kCeiling / 2.5));
}

}  // namespace
