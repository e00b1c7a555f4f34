#include "game/level/LevelRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/prefs/Preferences.h"
#include "game/core/ChosenMode.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/Timer.h"
#include "support/EngineFixture.h"

namespace game::testing {
namespace {

struct StarCase {
    bool clean;
    float seconds;
    int par;
    int stars;
};

TEST(LevelStars, OneForTheWinTwoWhenCleanThreeWhenCleanAndWithinPar) {
    const StarCase cases[] = {
        {false, 5.0f, 10, 1},                      // a hit or a continue: the win's star only, however fast
        {true, 12.0f, 10, 2},                      // clean but slower than par
        {true, 10.0f, 10, 3},                      // exactly par counts
        {true, 9.5f, 10, 3},  {true, 9.5f, 0, 2},  // no par in the data: no third star
    };
    for (const StarCase& c : cases) {
        EXPECT_EQ(LevelRecord::EarnedStars(c.clean, c.seconds, c.par), c.stars)
            << "clean " << c.clean << ", " << c.seconds << " s, par " << c.par;
    }
}

// A countdown of 1:00 on level 2 with par 20 s by day and 30 s by night, and the record keeper beside it.
class LevelRecordTest : public testing_support::EngineFixture {
  protected:
    void play(int level, eModeState mode) {
        engine->prefs().setInt(keys::levelno, level);
        ChosenMode::stored = mode;
        load([](engine::Scene& s) {
            engine::SceneObject& clock = s.createObject("Timer");
            auto& timer = clock.addComponent<Timer>();
            timer.levelsMin = {1, 1};
            timer.levelsSec = {0, 0};
            timer.parDay = {10, 20};
            timer.parNight = {15, 30};
            s.createObject("Record").addComponent<LevelRecord>().timer = &clock;
        });
        PlayerAidEvents::LevelResultEvent.Subscribe(this, &LevelRecordTest::Note);
        frames(1);
    }
    // Wins with `left` seconds of the minute on the clock.
    void winWith(float left) {
        Timer::min = 0;
        Timer::sec = left;
        EventManager::GameCompleteEvent.Raise();
        PlayerAidEvents::LevelResultEvent.Unsubscribe(this, &LevelRecordTest::Note);
    }
    void Note(const LevelResult& r) { result = r; }

    // Stays empty until a result event arrives; a later win overwrites it.
    std::optional<LevelResult> result;
};

TEST_F(LevelRecordTest, ACleanWinWithinParStoresThreeStarsAndTheTimeTakenUnderTheDayKeys) {
    play(2, eModeState::Beginner);
    winWith(42.5f);  // 17.5 s taken

    EXPECT_EQ(engine->prefs().getInt("StarsDay2"), 3);
    EXPECT_FLOAT_EQ(engine->prefs().getFloat("BestTimeDay2"), 17.5f);
    EXPECT_FALSE(engine->prefs().hasKey("StarsNight2"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stars, 3);
    EXPECT_EQ(result->parSeconds, 20);
    EXPECT_TRUE(result->newBestTime);
}

// A first-timer's countdown stands still while the guide's captions show: the record counts that time.
TEST_F(LevelRecordTest, TheTimeTheCountdownStoodStillForTheGuideCountsInTheTimeTaken) {
    play(2, eModeState::Beginner);
    PlayerAidEvents::GuideCaptionShownEvent.Raise(true);
    frames(540);  // 9 s held
    PlayerAidEvents::GuideCaptionShownEvent.Raise(false);
    winWith(50.0f);  // 10 s on the clock

    ASSERT_TRUE(result);
    EXPECT_NEAR(result->seconds, 19.0f, 0.01f);
    EXPECT_EQ(result->stars, 3) << "within par 20";
    EXPECT_NEAR(engine->prefs().getFloat("BestTimeDay2"), 19.0f, 0.01f);
}

TEST_F(LevelRecordTest, AHurdleHitOrAContinueByNightLeavesTheWinsStarOnly) {
    // The null entry stands for the hurdle hit, whose signal carries a number and so does not fit
    // a list of signals without arguments.
    for (Signal<>* spoiler : {static_cast<Signal<>*>(nullptr), &EventManager::ResetVehicleEvent}) {
        // Records outlive a reload, so without this the second round could pass on what the first
        // one stored.
        engine->prefs().deleteKey("StarsNight2");
        engine->prefs().deleteKey("BestTimeNight2");
        play(2, eModeState::Advanced);
        if (spoiler) {
            spoiler->Raise();
        } else {
            PlayerAidEvents::HurdleHitEvent.Raise(1);
        }
        winWith(50.0f);  // 10 s, well within par

        EXPECT_EQ(engine->prefs().getInt("StarsNight2"), 1) << (spoiler ? "continue" : "hurdle hit");
        // A spoiled attempt loses stars but still sets its best time.
        EXPECT_FLOAT_EQ(engine->prefs().getFloat("BestTimeNight2"), 10.0f);
    }
}

TEST_F(LevelRecordTest, AReplayKeepsTheMostStarsAndTheShortestTime) {
    play(2, eModeState::Beginner);
    winWith(50.0f);  // 10 s, three stars
    play(2, eModeState::Beginner);
    PlayerAidEvents::HurdleHitEvent.Raise(1);
    winWith(30.0f);  // 30 s, one star

    EXPECT_EQ(engine->prefs().getInt("StarsDay2"), 3);
    EXPECT_FLOAT_EQ(engine->prefs().getFloat("BestTimeDay2"), 10.0f);
    ASSERT_TRUE(result);
    // The result reports this attempt's stars separately from the stored best, which the one-star
    // replay leaves at 3.
    EXPECT_EQ(result->stars, 1);
    EXPECT_EQ(result->bestStars, 3);
    EXPECT_FALSE(result->newBestTime);

    play(2, eModeState::Beginner);
    winWith(52.0f);  // 8 s: a new best
    EXPECT_FLOAT_EQ(engine->prefs().getFloat("BestTimeDay2"), 8.0f);
}

// A stored record of the wrong type or out of range counts as absent: the win's own stars and time replace
// it, and the dialog reports a new best time. Before, 99 stars stayed 99 and an infinite time stayed too.
struct DamagedRecord {
    const char* name;
    std::function<void(engine::Preferences&)> store;
};

class DamagedRecordTest : public LevelRecordTest, public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecordTest, CountsAsAbsentAndTheWinReplacesIt) {
    GetParam().store(engine->prefs());
    play(2, eModeState::Beginner);
    PlayerAidEvents::HurdleHitEvent.Raise(1);
    winWith(30.0f);  // 30 s, one star

    EXPECT_EQ(engine->prefs().getInt("StarsDay2", -1), 1);
    EXPECT_FLOAT_EQ(engine->prefs().getFloat("BestTimeDay2", -1.0f), 30.0f);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->bestStars, 1);
    EXPECT_TRUE(result->newBestTime);
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedRecordTest,
                         ::testing::Values(DamagedRecord{"NinetyNineStars",
                                                         [](engine::Preferences& p) {
                                                             p.setInt("StarsDay2", 99);
                                                             p.setFloat("BestTimeDay2", 1e30f);
                                                         }},
                                           DamagedRecord{"NegativeStarsInfiniteTime",
                                                         [](engine::Preferences& p) {
                                                             p.setInt("StarsDay2", -3);
                                                             p.setFloat(
                                                                 "BestTimeDay2",
                                                                 std::numeric_limits<float>::infinity());
                                                         }},
                                           DamagedRecord{"WrongTypes",
                                                         [](engine::Preferences& p) {
                                                             p.setFloat("StarsDay2", 3.0f);
                                                             p.setInt("BestTimeDay2", 5);
                                                         }},
                                           DamagedRecord{"NotANumberTime",
                                                         [](engine::Preferences& p) {
                                                             p.setFloat("BestTimeDay2", std::nanf(""));
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRecordTest, ALevelNumberOutsideTheLadderStoresNoRecord) {
    play(16, eModeState::Beginner);
    winWith(50.0f);
    EXPECT_FALSE(engine->prefs().hasKey("StarsDay16"));
    // Such a win raises no result event either, besides storing nothing.
    EXPECT_FALSE(result);
}

}  // namespace
}  // namespace game::testing
