/*
 * Schedules delayed calls, repeating calls and coroutines on a component and checks when they run
 * as game time passes, and when they must not. The fixture creates one Probe lazily; a test
 * schedules work on it, moves the engine on with seconds() or frames(), then reads the call
 * counter and the steps the routines recorded. Both records live in the component, so a test that
 * destroys it or replaces its scene can afterwards ask only the scheduler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

class Probe : public engine::Component {
  public:
    int calls = 0;
    std::vector<double> routineSteps;
    void Tick() { ++calls; }

    // Each wait leaves one entry behind, so the size of routineSteps tells how many waits have
    // ended. With 0.5 s the second entry comes after about 1 s of game time, level with a 1 s
    // delayed call.
    engine::Routine WaitTwice(float seconds) {
        co_await engine::WaitSeconds{seconds};
        routineSteps.push_back(engine().time().time);
        co_await engine::WaitSeconds{seconds};
        routineSteps.push_back(engine().time().time);
    }
    // Notes the frame number before it suspends, so the gap between two entries is the number of
    // frames one NextFrame took.
    engine::Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            routineSteps.push_back(static_cast<double>(engine().time().frameCount));
            co_await engine::NextFrame{};
        }
    }
    // The 2 can be recorded only if the routine is resumed after stopping itself, so a lone 1
    // shows that the stop took hold at the next co_await.
    engine::Routine StopsItself() {
        co_await engine::WaitSeconds{0.1f};
        routineSteps.push_back(1);
        stopAllRoutines();
        co_await engine::WaitSeconds{0.1f};
        routineSteps.push_back(2);
    }
};

class SchedulerTest : public EngineFixture {
  protected:
    // Loads the scene on the first call only. The cached pointer is not cleared when the component
    // dies, so don't call this again after destroying it or loading another scene.
    Probe& probe() {
        if (!probe_) {
            load([this](engine::Scene& s) { probe_ = &s.createObject("probe").addComponent<Probe>(); });
        }
        return *probe_;
    }
    Probe* probe_ = nullptr;
};

// Wall-clock seconds until a 1 s delayed call fires, by time scale.
struct ScaleCase {
    float timeScale;
    float wallSecondsBefore;  // not yet fired after this long
    float wallSecondsAfter;   // fired by then
};

class DelayedCallTimeScale : public SchedulerTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DelayedCallTimeScale, WaitsCountScaledGameTime) {
    const ScaleCase c = GetParam();
    Probe& p = probe();
    engine->time().timeScale = c.timeScale;
    p.invoke([&p] { p.Tick(); }, 1.0f);
    p.startRoutine(p.WaitTwice(0.5f));
    // The limits sit either side of 1 s of game time. At scale 0.4, 2.45 s of wall time is 0.98 s
    // of game time and 2.55 s is 1.02 s; at scale 0, even 20 s adds nothing.
    seconds(c.wallSecondsBefore);
    EXPECT_EQ(p.calls, 0);
    EXPECT_TRUE(p.isInvoking());
    seconds(c.wallSecondsAfter - c.wallSecondsBefore);
    if (c.timeScale == 0.0f) {
        EXPECT_EQ(p.calls, 0) << "frozen time never fires";
        EXPECT_TRUE(p.routineSteps.empty());
    } else {
        EXPECT_EQ(p.calls, 1);
        EXPECT_EQ(p.routineSteps.size(), 2u);
        EXPECT_FALSE(p.isInvoking());
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayedCallTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 0.95f, 1.05f}, ScaleCase{0.4f, 2.45f, 2.55f},
                                           ScaleCase{0.0f, 10.0f, 20.0f}));

TEST_F(SchedulerTest, RepeatingCallFiresFirstAfterDelayThenEveryIntervalUntilCancelled) {
    Probe& p = probe();
    p.invokeRepeating([&p] { p.Tick(); }, 0.5f, 0.25f);
    seconds(0.49f);
    EXPECT_EQ(p.calls, 0);
    seconds(0.52f);  // 1.01 s: fired at 0.5, 0.75, 1.0
    EXPECT_EQ(p.calls, 3);
    p.cancelInvoke();
    EXPECT_FALSE(p.isInvoking());
    seconds(1.0f);
    EXPECT_EQ(p.calls, 3);
}

TEST_F(SchedulerTest, CancelFromInsideACallStopsTheRestOfThatComponentsCalls) {
    Probe& p = probe();
    p.invoke(
        [&p] {
            p.Tick();
            // Both calls are due at 0.1 s, so this cancels the second when its time has already
            // come.
            p.cancelInvoke();
        },
        0.1f);
    p.invoke([&p] { p.Tick(); }, 0.1f);
    seconds(0.5f);
    EXPECT_EQ(p.calls, 1);
}

TEST_F(SchedulerTest, ZeroDelayCallScheduledByACallRunsNextFrameNotInALoop) {
    Probe& p = probe();
    std::function<void()> again = [&] {
        p.Tick();
        p.invoke(again, 0.0f);
    };
    p.invoke(again, 0.0f);
    frames(3);
    EXPECT_EQ(p.calls, 3);
    // The last run has scheduled another call, whose function refers to the local `again`; it has
    // to go before that variable does.
    p.cancelInvoke();
}

TEST_F(SchedulerTest, NextFrameResumesOncePerFrameEvenWhenFrozen) {
    Probe& p = probe();
    engine->time().timeScale = 0.0f;
    p.startRoutine(p.EveryFrame(3));
    frames(3);
    ASSERT_EQ(p.routineSteps.size(), 3u);
    EXPECT_EQ(p.routineSteps[1] - p.routineSteps[0], 1.0);
    EXPECT_EQ(p.routineSteps[2] - p.routineSteps[1], 1.0);
}

TEST_F(SchedulerTest, ARoutineMayStopItsOwnComponentsRoutines) {
    Probe& p = probe();
    p.startRoutine(p.StopsItself());
    seconds(1.0f);
    EXPECT_EQ(p.routineSteps, (std::vector<double>{1}));
    EXPECT_EQ(engine->scheduler().runningRoutines(&p), 0u);
}

TEST_F(SchedulerTest, EverythingAComponentScheduledDiesWithIt) {
    Probe& p = probe();
    p.invoke([&p] { p.Tick(); }, 0.5f);
    p.startRoutine(p.WaitTwice(0.5f));
    p.object().destroy();
    frames(1);
    EXPECT_EQ(engine->scheduler().pendingCallCount(), 0u);
    seconds(2.0f);  // nothing fires on the freed component (ASan would report it)
}

TEST_F(SchedulerTest, SceneUnloadDropsPendingCallsAndRoutines) {
    Probe& p = probe();
    p.invoke([&p] { p.Tick(); }, 0.5f);
    p.startRoutine(p.WaitTwice(0.5f));
    // From here `p` points into a scene that has been replaced, so only the scheduler is asked.
    load([](engine::Scene& s) { s.createObject("other"); });
    EXPECT_EQ(engine->scheduler().pendingCallCount(), 0u);
    seconds(2.0f);
}

}  // namespace
