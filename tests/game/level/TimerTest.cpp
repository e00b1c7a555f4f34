/*
 * Drives the countdown with frames of chosen length and checks the text on screen, the time left,
 * the time-up signal and whether the controls are still active. The countdown tests build their
 * scene through startTimer and then advance frames, so nothing is counted before the first call to
 * frames. A table of limits runs through one parameterised test; single tests cover clamping of
 * the level, time scale and a win. The par lookup is checked on a bare Timer without an engine.
 */
#include "game/level/Timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "SignalRecorder.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/Game_EndStatus_Manager.h"
#include "support/EngineFixture.h"

namespace game::testing {
namespace {

class Countdown : public testing_support::EngineFixture {
  protected:
    // The level number is stored before the scene loads, so it is already there when the timer
    // first runs. Both tables are indexed by level: entry 0 belongs to level 1.
    void startTimer(int levelno, std::vector<int> minutes, std::vector<int> secs) {
        engine->prefs().setInt(keys::levelno, levelno);
        load([&](engine::Scene& s) {
            text_ = &s.createObject("Time").addComponent<engine::Text>();
            controls_ = &s.createObject("Controls");
            engine::SceneObject& flow = s.createObject("GameFlow");
            flow.addComponent<Game_EndStatus_Manager>();
            auto& timer = flow.addComponent<Timer>();
            timer.time = &text_->object();
            timer.controls = controls_;
            timer.levelsMin = std::move(minutes);
            timer.levelsSec = std::move(secs);
        });
    }
    const std::string& shown() const { return text_->text; }

    engine::Text* text_ = nullptr;
    engine::SceneObject* controls_ = nullptr;
    SignalRecorder<> timeUps{EventManager::GameTimeUpEvent};
};

// A further run of equal frames and what must hold after it. The steps of one case continue the
// same countdown, and timeUps is the total since the start, not the number raised in this step.
struct Step {
    int frames;
    float dt;
    const char* text;
    std::size_t timeUps;
};

struct CountdownCase {
    const char* name;
    int minutes;
    int seconds;
    std::vector<Step> steps;
};

class CountdownDisplay : public Countdown, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownDisplay, ShowsMinutesAndSecondsAndRaisesTimeUpOnce) {
    const CountdownCase& c = GetParam();
    startTimer(1, {c.minutes}, {c.seconds});
    for (const Step& step : c.steps) {
        frames(step.frames, step.dt);
        EXPECT_EQ(shown(), step.text) << "after " << step.frames << " more frames of " << step.dt << " s";
        EXPECT_EQ(timeUps.count(), step.timeUps);
        // The controls stay active exactly until the time-up has been raised.
        EXPECT_EQ(controls_->activeSelf(), step.timeUps == 0);
    }
}

// The display turns over as soon as less than one second is left: from 1:02, four frames of 0.25 s
// give 01 : 01, and the fifth leaves 0.75 s, which shows as 00 : 59. In the same way a limit of 2
// s is up after 1.5 s. Steps of 0.25 and 0.5 are exact in binary, so no rounding blurs these
// borders.
const CountdownCase kCountdownCases[] = {
    {"TheFirstFrameAlreadyCounts", 1, 30, {{1, 1.0f / 60.0f, "01 : 29", 0}}},
    {"WholeMinutesStartOneSecondDown", 2, 0, {{1, 1.0f / 60.0f, "01 : 59", 0}}},
    {"AZeroLimitRunsOutInTheFirstFrame", 0, 0, {{1, 1.0f / 60.0f, "00 : 00", 1}}},
    {"TheMinuteRollsOverBelowOneSecond", 1, 2, {{4, 0.25f, "01 : 01", 0}, {1, 0.25f, "00 : 59", 0}}},
    {"MinutesFollowAFixedZero", 12, 30, {{1, 0.25f, "012 : 29", 0}}},
    {"SecondsBelowTenTakeALeadingZero", 0, 11, {{1, 0.25f, "00 : 10", 0}, {4, 0.25f, "00 : 09", 0}}},
    {"TimeUpComesOnceAndTheTextHolds",
     0,
     2,
     {{2, 0.5f, "00 : 01", 0}, {1, 0.5f, "00 : 00", 1}, {30, 0.5f, "00 : 00", 1}}},
    // A frame longer than the seconds left does not step past the roll-over or the time-up.
    {"ALongFrameStillRollsOver", 1, 1, {{1, 2.5f, "00 : 59", 0}}},
    {"ALongFrameStillRunsOut", 0, 1, {{1, 2.0f, "00 : 00", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Limits, CountdownDisplay, ::testing::ValuesIn(kCountdownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 5 with two table entries falls back to level 2, which has 3 min 40 s. One frame of 0.25 s
// leaves 39.75 s, shown as 39.
TEST_F(Countdown, TakesTheStoredLevelsLimitAndClampsALevelBeyondTheTables) {
    startTimer(5, {1, 3}, {10, 40});
    frames(1, 0.25f);

    EXPECT_EQ(shown(), "03 : 39");
    EXPECT_EQ(log.count("warning: levelno 5 is outside 1..2; using 2"), 1);
}

TEST_F(Countdown, StandsStillWhileFrozenAndRunsSlowerInSlowMotion) {
    startTimer(1, {0}, {30});
    frames(1, 0.5f);
    engine->time().timeScale = 0.0f;
    frames(100, 0.5f);
    EXPECT_EQ(Timer::sec, 29.5f);

    // Ten frames of 0.5 s at scale 0.4 take off 2 s, from 29.5 to 27.5. As 0.4 has no exact float,
    // this check allows for rounding.
    engine->time().timeScale = 0.4f;
    frames(10, 0.5f);
    EXPECT_FLOAT_EQ(Timer::sec, 27.5f);
}

TEST_F(Countdown, AWinFreezesTheTimeLeftForTheCompletionDialog) {
    startTimer(1, {2}, {0});
    frames(20, 0.5f);
    EventManager::GameCompleteEvent.Raise();
    frames(20, 0.5f);

    // The first frame turns 2:00 into 1:59, and the other 19 take off 9.5 s, which leaves 49.5.
    // The 20 frames after the win must change nothing.
    EXPECT_EQ(Timer::min, 1);
    EXPECT_EQ(Timer::sec, 49.5f);
}

TEST(TimerPar, GivesEachLevelsParPerModeAndNoneOutsideTheTable) {
    Timer timer;
    timer.parDay = {12, 30};
    timer.parNight = {14, 33};
    EXPECT_EQ(timer.parSeconds(1, false), 12);
    EXPECT_EQ(timer.parSeconds(2, true), 33);
    for (int level : {-1, 0, 3}) {
        EXPECT_EQ(timer.parSeconds(level, false), 0) << level;
        EXPECT_EQ(timer.parSeconds(level, true), 0) << level;
    }
}

}  // namespace
}  // namespace game::testing
