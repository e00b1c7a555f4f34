/*
 * Checks the chain from a calendar date to a daily course: the text is parsed into a date, its
 * number seeds the generator, and the course is laid out from that seed and a candidate index. The
 * same input must give the same result, as the layouts are compared as dumped text. Further tests
 * run many seeds to see that the layouts are complete and varied.
 */
#include "game/daily/DailyCourse.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/daily/DailyDate.h"
#include "game/daily/DailyRandom.h"

namespace game {
namespace {

// The text must be exactly four, two and two digits joined by hyphens, and the day must exist.
// 2000 is a leap year because 400 divides it; 2100 is not, as only 100 does. 1999-12-31 is a real
// day but lies before the accepted years.
TEST(DailyDate, OnlyDaysThatExistAreRead) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"2027-01-03", true},  {"2028-02-29", true},  {"2000-02-29", true},   {"2027-02-29", false},
        {"2100-02-29", false}, {"2027-13-01", false}, {"2027-04-31", false},  {"2027-00-10", false},
        {"27-01-03", false},   {"2027-1-03", false},  {"2027-01-03x", false}, {"2027/01/03", false},
        {"1999-12-31", false}, {"", false},           {"+027-01-03", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyDate::parse(c.text).has_value(), c.valid) << c.text;
    }
    // The number is the date's digits read as one integer: 2027 * 10000 + 1 * 100 + 3.
    EXPECT_EQ(DailyDate::parse("2027-01-03")->number(), 20270103);
}

TEST(DailyDate, DaysCountAcrossMonthsYearsAndLeapDays) {
    const DailyDate first = *DailyDate::parse("2027-12-31");
    EXPECT_EQ(first.plusDays(1).text(), "2028-01-01");
    EXPECT_EQ(DailyDate::parse("2028-02-28")->plusDays(1).text(), "2028-02-29");
    EXPECT_EQ(DailyDate::parse("2028-03-01")->plusDays(-1).text(), "2028-02-29");
    EXPECT_EQ(DailyDate::fromDaysSinceEpoch(0).text(), "1970-01-01");
    // Converts 800 days in a row there and back. That is more than two years, so every month's end
    // and a change of year are crossed.
    for (long d = 10000; d < 10000 + 800; ++d) {
        ASSERT_EQ(DailyDate::fromDaysSinceEpoch(d).daysSinceEpoch(), d);
    }
}

TEST(DailyRandom, TheSameSeedGivesTheSameNumbersAndTheirKnownStart) {
    DailyRandom a(20270103);
    DailyRandom b(20270103);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.next(), b.next());
    }
    // splitmix64's published first output for seed 0: the numbers do not depend on the platform.
    EXPECT_EQ(DailyRandom(0).next(), 0xe220a8397b1dcdafull);
}

TEST(DailyCourse, TheSameDateGivesTheSameLayoutAndOtherDatesVary) {
    std::set<std::string> layouts;
    for (int day = 0; day < 30; ++day) {
        // The seeds are 20270501 to 20270530, neighbouring numbers, which must still give clearly
        // different layouts.
        const auto seed = static_cast<std::uint64_t>(DailyDate::parse("2027-05-01")->plusDays(day).number());
        const std::string once = DailyCourse::generate(seed, 0).layout(false).dump();
        EXPECT_EQ(DailyCourse::generate(seed, 0).layout(false).dump(), once) << "seed " << seed;
        layouts.insert(once);
    }
    // The set drops duplicates, so a size of 30 means that no two days share a layout.
    EXPECT_EQ(layouts.size(), 30u);
    EXPECT_NE(DailyCourse::generate(7, 0).layout(false).dump(),
              DailyCourse::generate(7, 1).layout(false).dump())
        << "the next candidate of a seed is another layout";
}

// What every layout must hold for the level to play: a start, the gate to take, the bay's ten parking
// volumes with its entry and direction volumes, and the course inside its bounds.
TEST(DailyCourse, EveryLayoutHasTheLevelsParts) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const DailyCourse course = DailyCourse::generate(seed, 0);
        const nlohmann::json layout = course.layout(true);
        std::set<std::string> parts;
        for (const auto& child : layout["children"]) {
            parts.insert(child["name"].get<std::string>());
        }
        // The set ignores order, but the index used for the parking bay below needs Parking to
        // stay the third child.
        EXPECT_EQ(parts, (std::set<std::string>{"vehiclepos", "checkpoints", "Parking", "Course", "Hurdles",
                                                "Scoring", "Bounds", "CompletionView"}))
            << "seed " << seed;
        EXPECT_FALSE(course.gates.empty()) << "seed " << seed;
        const auto& parking = layout["children"][2]["children"];
        // An ASSERT, because the lines below index up to 11 and would read past the end of a
        // shorter list.
        ASSERT_EQ(parking.size(), 13u) << "ten volumes, entry, direction, outline: seed " << seed;
        EXPECT_EQ(parking[10]["tag"], "parkingenter");
        EXPECT_EQ(parking[11]["tag"], "directions");
        // The remainder of a negative number is negative in C++, so 360 is added before the second
        // one. A yaw of 0 with a facing of 90 gives -90, then 270, which is a whole number of
        // quarter turns.
        const int turns = (((course.target.bay.yaw - course.target.facing) % 360) + 360) % 360;
        EXPECT_EQ(turns % 90, 0) << "seed " << seed;
        EXPECT_GE(course.target.tolerance, 30) << "seed " << seed;
    }
}

TEST(DailyCourse, DaysUseEveryKindOfBay) {
    std::set<std::string> titles;
    bool reversed = false;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const DailyCourse course = DailyCourse::generate(seed, 0);
        titles.insert(course.title);
        // Stays true once any seed asks the car to face another way than the bay's own yaw.
        reversed = reversed || course.target.facing != course.target.bay.yaw;
    }
    EXPECT_EQ(titles.size(), 4u);
    EXPECT_TRUE(reversed);
}

}  // namespace
}  // namespace game
