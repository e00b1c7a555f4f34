#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace {

// Adds up the game time it sees and fires one delayed call.
class Clock : public engine::Component {
  public:
    void onStart() override {
        invoke([this] { fired = true; }, 1.0f);
    }
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override { seen += engine().time().deltaTime; }
    float seen = 0.0f;
    bool fired = false;
};

// The platform covers the game (a full-screen ad on a phone): its time and sounds stand still, and the
// game goes on exactly as it was once the cover is gone, whatever scale it set meanwhile.
class CoveredGameTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        engine->setCoveredWhile([this] { return coveredNow; });
        load([this](engine::Scene& s) { clock = &s.createObject("clock").addComponent<Clock>(); });
    }
    bool coveredNow = false;
    Clock* clock = nullptr;
};

TEST_F(CoveredGameTest, TimeDelayedCallsAndSoundsStandStillUnderTheCoverAndGoOnAfterIt) {
    seconds(0.5f);
    coveredNow = true;
    engine->time().timeScale = 1.0f;  // set under the cover, as a continue does before its video
    seconds(5.0f);
    EXPECT_NEAR(clock->seen, 0.5f, 1e-4f);
    EXPECT_FALSE(clock->fired);
    EXPECT_TRUE(engine->audio().paused());
    EXPECT_TRUE(engine->covered());
    EXPECT_EQ(engine->time().timeScale, 1.0f) << "the scale the game set is kept";

    coveredNow = false;
    seconds(0.45f);
    EXPECT_FALSE(clock->fired);
    EXPECT_FALSE(engine->audio().paused());
    seconds(0.1f);
    EXPECT_TRUE(clock->fired) << "the call fires after its 1 s of uncovered game time";
    EXPECT_NEAR(clock->seen, 1.05f, 1e-3f);
}

TEST_F(CoveredGameTest, APlatformThatNeverCoversChangesNothing) {
    engine->setCoveredWhile(nullptr);
    seconds(1.1f);
    EXPECT_TRUE(clock->fired);
    EXPECT_FALSE(engine->audio().paused());
}

}  // namespace
