/*
 * Checks the rules about the daily course that rest on a shared choice and on the preferences:
 * which day records are pruned, whether the reward is still due, and whether the day is being
 * played. The offered day and the chosen flag are static, while the records and the date of the
 * last reward live in the preferences. Each test sets the static part first and then asks the
 * question.
 */
#include "game/core/DailyChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/prefs/Preferences.h"

namespace game {
namespace {

class DailyChoiceTest : public ::testing::Test {
  protected:
    DailyChoiceTest() : prefs(log) { log.setEchoToStderr(false); }
    // Static state would carry over into the next test, so it goes back to nothing offered and
    // nothing chosen.
    ~DailyChoiceTest() override {
        DailyChoice::offered = {};
        DailyChoice::chosen = false;
    }

    engine::Log log;
    engine::Preferences prefs;
};

// Thirty days kept: 2027-02-13 to 2027-03-14 (across the month's end). Keys that only look alike stay.
TEST_F(DailyChoiceTest, PruningDeletesTheDayRecordsBeforeTheKeptDaysAndNothingElse) {
    DailyChoice::offered = {20270314, 20270213, 30, 20, 22};
    const std::vector<std::string> kept = {"DailyStars20270213", "DailyBest20270213", "DailyStars20270314",
                                           "DailyBest20270401",  "DailyStars2027021", "DailyStarsX0270101",
                                           "DailyBest20270101x", "StarsDay1",         "DailyRewardDate"};
    // 20270212 is the day just before the first kept one, so together with 20270213 above it pins
    // the limit to the exact day.
    const std::vector<std::string> pruned = {"DailyStars20270212", "DailyBest20270212", "DailyBest20261231"};
    for (const auto& key : kept) {
        prefs.setInt(key, 1);
    }
    for (const auto& key : pruned) {
        // Stored as floats where the kept keys hold integers: pruning goes by the key, whatever
        // the type of its value.
        prefs.setFloat(key, 12.5f);
    }
    DailyChoice::PruneRecords(prefs);
    for (const auto& key : kept) {
        EXPECT_TRUE(prefs.hasKey(key)) << key;
    }
    for (const auto& key : pruned) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
}

TEST_F(DailyChoiceTest, TheRewardIsDueOnceForTheOfferedDate) {
    struct Case {
        int offered;
        int lastPaid;  // 0: never
        bool due;
    };
    for (const Case c : {Case{20270314, 0, true}, Case{20270314, 20270313, true},
                         Case{20270314, 20270314, false}, Case{0, 0, false}}) {
        DailyChoice::offered.date = c.offered;
        // Clears the payment of the previous case, so that 0 really means never paid.
        prefs.deleteKey("DailyRewardDate");
        if (c.lastPaid != 0) {
            prefs.setInt("DailyRewardDate", c.lastPaid);
        }
        EXPECT_EQ(DailyChoice::RewardDue(prefs), c.due) << c.offered << " after " << c.lastPaid;
    }
    // The last case left the date at 0, for which no reward is due, so a real day is offered again
    // before the payment is stored.
    DailyChoice::offered.date = 20270314;
    DailyChoice::StoreRewardPaid(prefs);
    EXPECT_FALSE(DailyChoice::RewardDue(prefs));
}

TEST_F(DailyChoiceTest, TheDayIsPlayedOnlyWhenOfferedAndChosen) {
    DailyChoice::chosen = true;
    EXPECT_FALSE(DailyChoice::Playing()) << "nothing offered";
    DailyChoice::offered.date = 20270314;
    EXPECT_TRUE(DailyChoice::Playing());
    DailyChoice::chosen = false;
    EXPECT_FALSE(DailyChoice::Playing());
}

}  // namespace
}  // namespace game
