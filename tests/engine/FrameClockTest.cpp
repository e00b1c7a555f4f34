#include "engine/FrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::FrameClock;

struct Drive {
    double game = 0.0;  // the steps after the first frame, summed
    double real = 0.0;  // the gaps between the frames, summed
    double longestStep = 0.0;
    double carried = 0.0;
};

// `frames` frames after the first, the gaps between them taken from `gaps` in turn.
Drive drive(const std::vector<double>& gaps, int frames) {
    FrameClock clock;
    double now = 1000.0;
    EXPECT_FLOAT_EQ(clock.frameBegins(now), static_cast<float>(FrameClock::kFirstFrame));
    Drive r;
    for (int i = 0; i < frames; ++i) {
        const double gap = gaps[static_cast<std::size_t>(i) % gaps.size()];
        now += gap;
        r.real += gap;
        const double step = clock.frameBegins(now);
        r.game += step;
        r.longestStep = std::max(r.longestStep, step);
    }
    r.carried = clock.carried();
    return r;
}

TEST(FrameClockTest, FramesOfUpToATenthOfASecondOnAverageLoseNoGameTime) {
    const struct {
        const char* what;
        std::vector<double> gaps;
    } cases[] = {
        {"60 a second", {1.0 / 60.0}},
        {"steady 100 ms", {0.1}},
        // A browser's frames at 10 a second: whole display refreshes, some longer than 100 ms.
        {"100 ms on average, uneven", {5.0 / 60.0, 7.0 / 60.0, 6.0 / 60.0, 8.0 / 60.0, 4.0 / 60.0}},
        {"a long frame now and then", {0.05, 0.05, 0.05, 0.24}},
    };
    for (const auto& c : cases) {
        const Drive r = drive(c.gaps, 600);
        // Nothing dropped: what the game has not had yet is still carried.
        EXPECT_LE(r.longestStep, FrameClock::kLongestStep + 1e-6) << c.what;
        EXPECT_NEAR(r.game + r.carried, r.real, 1e-3) << c.what;
    }
}

TEST(FrameClockTest, FramesSlowerThanThatSlowTheGameWithoutCatchingUpWithoutEnd) {
    const Drive r = drive({0.15}, 100);
    EXPECT_NEAR(r.game, 100 * FrameClock::kLongestStep, 1e-4);
    EXPECT_NEAR(r.carried, FrameClock::kLongestCarry, 1e-9);
}

TEST(FrameClockTest, AStallIsAPauseAndAClockThatGoesBackIsNoFrame) {
    FrameClock clock;
    clock.frameBegins(10.0);
    clock.frameBegins(10.2);  // carries 0.1
    EXPECT_FLOAT_EQ(clock.frameBegins(13.0), static_cast<float>(FrameClock::kLongestStep));
    EXPECT_EQ(clock.carried(), 0.0);
    EXPECT_EQ(clock.frameBegins(12.0), 0.0f);
    EXPECT_NEAR(clock.frameBegins(12.05), 0.05, 1e-6);
}

}  // namespace
