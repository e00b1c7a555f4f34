// The daily level is proved before it is offered: a sample of dates across a year, each won by the novice
// autopilot in both modes within the countdown set from its drive.

#include "app/DailyLevel.h"

#include <gtest/gtest.h>

#include "game/daily/DailyDate.h"

namespace app {
namespace {

// Built on the first call and then shared by the tests, so the constructor runs once.
const DailyPlayground& playground() {
    static const DailyPlayground shipped(std::string(CURBSIDE_SOURCE_DIR) + "/data/scenes/level.json");
    return shipped;
}

TEST(DailyLevel, DatesAcrossAYearEachGiveALevelTheNoviceWins) {
    const game::DailyDate first = *game::DailyDate::parse("2027-01-01");
    // Steps of 61 days give days 0, 61, 122, 183, 244 and 305: six dates, from 1 January to 2
    // November 2027.
    for (long day = 0; day < 365; day += 61) {
        const game::DailyDate date = first.plusDays(day);
        const auto level = playground().prove(static_cast<std::uint64_t>(date.number()));
        ASSERT_TRUE(level) << date.text();
        EXPECT_GT(level->limitSeconds, level->noviceSeconds) << date.text();
        EXPECT_GE(DailyPlayground::clockLeft(level->limitSeconds, level->noviceSeconds), 6.0f) << date.text();
        EXPECT_GT(level->parDay, 0) << date.text();
        EXPECT_LE(level->parDay, level->limitSeconds) << date.text();
    }
}

TEST(DailyLevel, TheNoviceWinsWithinTheProvedCountdown) {
    const auto level = playground().prove(20270704);
    ASSERT_TRUE(level);
    // Drives the proved course again with the proved limit as its countdown, so the win is
    // confirmed by a drive apart from the call to prove().
    const DailyDrive drive =
        playground().drive(level->course, true, true, level->limitSeconds, level->parDay, level->parNight);
    EXPECT_EQ(drive.outcome, "win");
    EXPECT_GT(drive.timeLeft, 0);
}

TEST(DailyLevel, CountdownAndParFollowTheDrivesAsTheLevelClockCountsThem) {
    // A drive of 20 seconds gets a countdown of 26, six seconds more. The next check asks that six
    // also remain after a drive that passes a full minute.
    EXPECT_EQ(DailyPlayground::countdownFor(20.0f), 26);
    EXPECT_GE(DailyPlayground::clockLeft(DailyPlayground::countdownFor(70.0f), 70.0f), 6.0f)
        << "a minute's rollover costs the clock up to two seconds";
    // A drive longer than the countdown leaves 0, not -10.
    EXPECT_FLOAT_EQ(DailyPlayground::clockLeft(30, 40.0f), 0.0f);
    EXPECT_EQ(DailyPlayground::parFor(11.0f, 30), 12) << "rounded up from a little above the drive";
}

}  // namespace
}  // namespace app
